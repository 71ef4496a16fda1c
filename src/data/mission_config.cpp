/*
 * Builds mission records and the two list wrappers from JSON, with each value passing through the
 * caller's JsonReader.
 */
#include "data/mission_config.h"

#include <nlohmann/json.hpp>

#include "data/json_records.h"

namespace korvane {
MissionConfig MissionConfig::FromJson(const nlohmann::json& object, JsonReader& reader) {
    MissionConfig mission;
    reader.Read(object, "id", mission.id);
    reader.Read(object, "name", mission.name);
    reader.Read(object, "key", mission.key);
    // Both numbers are held between 0 and the struct's limits. kMostExp is the exp of all pass
    // levels together, so one mission can pay for the whole pass but no more.
    reader.ReadWithin(object, "quantity", 0, kMostQuantity, mission.quantity);
    reader.ReadWithin(object, "exp", 0, kMostExp, mission.exp);
    reader.Read(object, "type", mission.type);
    return mission;
}

ListMissionConfig ListMissionConfig::FromJson(const nlohmann::json& object, JsonReader& reader) {
    ListMissionConfig list;
    ReadRecords<MissionConfig>(object, "listMission", reader, list.listMission);
    return list;
}

ListRewardMissionConfig ListRewardMissionConfig::FromJson(const nlohmann::json& object, JsonReader& reader) {
    ListRewardMissionConfig list;
    ReadRecords<RewardMissionConfig>(object, "listRewardMission", reader, list.listRewardMission);
    return list;
}

}  // namespace korvane
