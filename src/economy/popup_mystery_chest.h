#pragma once

#include <memory>

#include "data/chest_config.h"
#include "data/reward_config.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/scene_fields.h"

namespace korvane {

class Button;
class Image;
class ItemUnitInfo;

// A chest from the chest content, offered for a video: its best reward is shown; the
// opening pays the best reward or one of its common ones, each equally likely.
class PopupMysteryChest : public ComponentOf<PopupMysteryChest> {
public:
    // No mystery chest has been closed yet in this run (the first return home offers one).
    static bool isShowFirstTime;

    // There is a chest to offer (logged when the chest content holds none).
    static bool CanOffer();
    // Which of a chest's rewards an opening pays: n - 1 (of n) is the best reward.
    static RewardConfig RollReward(const ChestConfig& chest);

    void OpenOnClick();
    void CloseOnClick();
    const ChestConfig* Chest() const { return _data; }
    const RewardConfig* Reward() const { return _reward.get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ShowBestReward();

    Part<ItemUnitInfo> _bestRewardTroop{this, "bestRewardTroop", "content/best/troop"};
    Part<Image> _bestRewardCard{this, "bestRewardCard", "content/best/card"};
    PartObject _bestRewardGold{this, "bestRewardGold", "content/best/gold"};
    PartObject _bestRewardDiamond{this, "bestRewardDiamond", "content/best/diamond"};
    Part<Button> _btnOpen{this, "btnOpen", "content/btnOpen"};
    Part<Button> _btnClose{this, "btnClose", "content/btnClose"};
    const ChestConfig* _data = nullptr;
    // Kept alive while the video plays.
    std::shared_ptr<RewardConfig> _reward;
    Subscriptions buttons_;
};

}  // namespace korvane
