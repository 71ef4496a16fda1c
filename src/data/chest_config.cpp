/*
 * Parses the chest file: each object under "chestConfigs" becomes a ChestConfig, and entries of
 * another shape are dropped by ReadRecords.
 */
#include "data/chest_config.h"

#include <nlohmann/json.hpp>

#include "data/json_records.h"

namespace korvane {

ChestConfig ChestConfig::FromJson(const nlohmann::json& object, JsonReader& reader) {
    ChestConfig chest;
    // Read first, because the message about a bad bestReward names the chest by this id.
    reader.Read(object, "id", chest.id);
    const auto best = object.find("bestReward");
    const bool hasBest = best != object.end() && reader.ExpectObject(*best, "\"bestReward\" of chest " + chest.id);
    // A missing or misshapen reward is parsed as an empty object, so the chest itself is kept.
    chest.bestReward = RewardConfig::FromJson(hasBest ? *best : nlohmann::json::object(), reader);
    reader.Read(object, "commonRewards", chest.commonRewards);
    return chest;
}

ListChestConfig ListChestConfig::FromJson(const nlohmann::json& object, JsonReader& reader) {
    ListChestConfig list;
    ReadRecords<ChestConfig>(object, "chestConfigs", reader, list.chestConfigs);
    return list;
}

}  // namespace korvane
