#pragma once

#include "engine/component.h"
#include "engine/scene_fields.h"

namespace korvane {

struct RewardConfig;
struct UnitGroupInfo;

// One reward as a tile: gold or diamonds counting up from x0 (the money boxes follow), or
// the troop on its rarity card with its level badge.
class ItemReward : public ComponentOf<ItemReward> {
public:
    static constexpr float kCountSeconds = 1.0f;

    void Init(const RewardConfig& reward);

private:
    void ShowMoney(const PartObject& object, int amount);
    void ShowTroop(const UnitGroupInfo& troop);

    // With the children "bg", "figure" and "level".
    PartObject _rewardTroop{this, "rewardTroop", "rewardTroop"};
    // Each with a child "count".
    PartObject _rewardGold{this, "rewardGold", "rewardGold"};
    PartObject _rewardDiamond{this, "rewardDiamond", "rewardDiamond"};
};

}  // namespace korvane
