#pragma once

#include <array>

#include "data/reward_config.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/scene_fields.h"

namespace korvane {

class Button;
class ItemDailyReward;

// The seven days of the daily reward: which are claimed, today's and tomorrow's; the
// claim pays today's through the hub and checks the player in.
class PopupDailyReward : public ComponentOf<PopupDailyReward> {
public:
    static constexpr int kDays = 7;

    // Day by day; day 7 rolls a Common or Rare troop when it is paid.
    static std::array<RewardConfig, kDays>& rewards();

    void ClaimOnClick();
    void CloseOnClick();
    int CurrentRewardId() const { return _currentRewardId; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void LoadItems();
    void DisableClaim();
    ItemDailyReward* Item(int day) const;

    PartObjects _items{this, "items", {"content/days/day-1", "content/days/day-2", "content/days/day-3",
                                       "content/days/day-4", "content/days/day-5", "content/days/day-6",
                                       "content/days/day-7"}};
    Part<Button> _btnClaim{this, "btnClaim", "content/btnClaim"};
    Part<Button> _btnClose{this, "btnClose", "content/btnClose"};
    int _currentRewardId = 0;
    Subscriptions buttons_;
};

}  // namespace korvane
