#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "data/reward_config.h"

namespace korvane {

class JsonReader;

// A daily or weekly mission: reach quantity on one counter, claim exp once.
struct MissionConfig {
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
