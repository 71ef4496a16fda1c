#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "data/game_constant.h"
#include "data/reward_config.h"

namespace korvane {

class JsonReader;

// A daily or weekly mission: reach quantity on one counter, claim exp once.
struct MissionConfig {
    // A mission's numbers lie within these; one outside is refused (logged).
    static constexpr int kMostQuantity = 1'000'000'000;
    static constexpr int kMostExp = GameConstant::MAX_EXP * GameConstant::MAX_LEVEL_MISSION;

    int id = 0;
    std::string name;
    std::string key;
    int quantity = 0;
    int exp = 0;
    std::string type = "daily";

    static MissionConfig FromJson(const nlohmann::json& object, JsonReader& reader);
};

struct ListMissionConfig {
    std::vector<MissionConfig> listMission;

    static ListMissionConfig FromJson(const nlohmann::json& object, JsonReader& reader);
};

// The pass rewards of one track; entry n is pass level n + 1.
struct ListRewardMissionConfig {
    std::vector<RewardMissionConfig> listRewardMission;

    static ListRewardMissionConfig FromJson(const nlohmann::json& object, JsonReader& reader);
};

}  // namespace korvane
