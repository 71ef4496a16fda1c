#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/component.h"
#include "engine/object_ref.h"

namespace korvane {

class JsonReader;
struct RewardConfig;
struct UnitGroupInfo;

// One reward as a tile: gold or diamonds counting up from x0 (the money boxes follow), or
// the troop on its rarity card with its level badge.
//
// Template fields (paths below this object): "rewardTroop" (with children "bg",
// "figure" and "level"), "rewardGold", "rewardDiamond" (each with a child "count").
class ItemReward : public ComponentOf<ItemReward> {
public:
    static constexpr float kCountSeconds = 1.0f;

    void Init(const RewardConfig& reward);

    void Read(const nlohmann::json& fields, JsonReader& reader);

protected:
    void Awake() override;

private:
    void FindParts();
    void ShowMoney(const ObjectRef& object, int amount);
    void ShowTroop(const UnitGroupInfo& troop);

    std::string rewardTroopPath_ = "rewardTroop";
    std::string rewardGoldPath_ = "rewardGold";
    std::string rewardDiamondPath_ = "rewardDiamond";
    ObjectRef _rewardTroop;
    ObjectRef _rewardGold;
    ObjectRef _rewardDiamond;
};

}  // namespace korvane
