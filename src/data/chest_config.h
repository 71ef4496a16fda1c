#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "data/reward_config.h"

namespace korvane {

class JsonReader;

// A mystery chest: its top reward and the other possible rewards as reward strings.
struct ChestConfig {
    std::string id;
    RewardConfig bestReward;
    std::vector<std::string> commonRewards;

    // The possible outcomes; the best reward is the last.
    int nRewards() const { return static_cast<int>(commonRewards.size()) + 1; }
    static ChestConfig FromJson(const nlohmann::json& object, JsonReader& reader);
};

struct ListChestConfig {
    std::vector<ChestConfig> chestConfigs;

    int count() const { return static_cast<int>(chestConfigs.size()); }
    static ListChestConfig FromJson(const nlohmann::json& object, JsonReader& reader);
};

}  // namespace korvane
