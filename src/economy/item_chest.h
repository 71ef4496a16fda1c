#pragma once

#include "data/reward_config.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/routine.h"
#include "engine/scene_fields.h"

namespace korvane {

class AudioSource;
class Button;
class ItemUnitInfo;
class SkeletonGraphic;
class Text;

// One of the treasure's chests: it opens (the skeleton's "open"), and 1.25 s later shows
// and pays what it held: gold or diamonds flying to their boxes, or the best prize, a
// troop, with confetti. A chest closed or saved before its reveal still pays, once.
class ItemChest : public ComponentOf<ItemChest> {
public:
    static constexpr float kRevealSeconds = 1.25f;
    static constexpr int kFlightCopies = 5;

    // Pays a treasure chest's reward: money to the boxes, a troop as the best prize.
    static void PayReward(const RewardConfig& reward);

    // A closed chest holding the reward.
    void Reset(const RewardConfig& data);
    void Open();
    bool isTroop() const { return _data.type() == RewardType::RandomTroop; }
    bool IsOpened() const { return _opened; }
    const RewardConfig& Data() const { return _data; }
    Button* ChestButton() const;

protected:
    void OnDisable() override;

private:
    Routine RevealLater();
    // Pays what the chest holds, once.
    void Pay();
    // Its label and flight, or its troop's card and confetti.
    void Show();

    Part<SkeletonGraphic> _skeleton{this, "skeleton", "chest"};
    Part<Text> _rewardGold{this, "rewardGold", "rewardGold"};
    Part<Text> _rewardDiamond{this, "rewardDiamond", "rewardDiamond"};
    Part<ItemUnitInfo> _rewardTroop{this, "rewardTroop", "rewardTroop"};
    PartObject _objectGold{this, "objectGold", "objectGold"};
    PartObject _objectDiamond{this, "objectDiamond", "objectDiamond"};
    Part<AudioSource> _audio{this, "audio", "audio"};
    Part<Button> _button{this, "button", "button"};
    RewardConfig _data;
    bool _opened = false;
    bool _revealPending = false;  // opened and not paid yet
    Subscriptions saves_;
};

}  // namespace korvane
