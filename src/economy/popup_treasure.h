#pragma once

#include <vector>

#include "data/reward_config.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/scene_fields.h"

namespace korvane {

class Button;
class ItemChest;
class TripleKey;

// The treasure: nine chests opened with the three keys brought from battles (three more
// for a video while chests are left). Six hold gold, two diamonds and one the best prize,
// a Rare level-2 troop shown from the start. Leaving drops the keys.
class PopupTreasure : public ComponentOf<PopupTreasure> {
public:
    static constexpr int kChests = 9;
    static constexpr int kKeys = 3;

    // A new best prize: a Rare level-2 troop, rolled among the classes the player has.
    static RewardConfig RollBestPrize();
    // The nine chests' contents in chest order: six of 100 to 500 gold, two of 5 to 10
    // diamonds and the best prize, shuffled.
    static std::vector<RewardConfig> DealChests(const RewardConfig& bestPrize);

    void ItemOnClick(int index);
    void GetFreeKeysOnClick();
    void CloseOnClick();
    int KeysLeft() const { return _nKeys; }
    int ChestsOpened() const { return _nChestOpened; }
    ItemChest* Chest(int index) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void SetUpChests();
    void ShowBestPrize();
    void OnFreeKeys();
    void OnBestPrizeFound();

    PartObjects _items{this, "items", {"content/chests/chest-1", "content/chests/chest-2", "content/chests/chest-3",
                                       "content/chests/chest-4", "content/chests/chest-5", "content/chests/chest-6",
                                       "content/chests/chest-7", "content/chests/chest-8", "content/chests/chest-9"}};
    Part<TripleKey> _keyCount{this, "keyCount", "content/keys"};
    Part<Button> _btnBack{this, "btnBack", "content/btnBack"};
    Part<Button> _btnFreeKeys{this, "btnFreeKeys", "content/btnFreeKeys"};
    PartObject _textBestPrize{this, "textBestPrize", "content/textBestPrize"};
    PartObject _boxReward{this, "boxReward", "content/boxReward"};
    PartObject _effectBestPrize{this, "effectBestPrize", "content/boxReward/effect"};
    int _nKeys = 0;
    int _nChestOpened = 0;
    RewardConfig _bestPrize;
    Subscriptions hub_;
    Subscriptions buttons_;
};

}  // namespace korvane
