/*
 * Builds the troop table from the config-unit files and answers lookups by class and level or by
 * text. Load checks each file and hands its levels to Define, which writes them into records
 * obtained from Record; lookups then go through configs_ to those same records. Reloading clears
 * configs_ but leaves records_ and pool_ alone, which is what keeps pointers held elsewhere valid.
 */
#include "data/unit_system.h"

#include <charconv>

#include "engine/content.h"
#include "engine/json_reader.h"
#include "engine/log.h"

namespace korvane {

// The map's operator[] creates a null slot for a new pair, which is then filled once. A deque's
// emplace_back does not move existing elements, so addresses handed out earlier stay good.
UnitGroupInfo* UnitSystem::Record(UnitClass unitClass, int level) {
    auto& slot = records_[{unitClass, level}];
    if (!slot) slot = &pool_.emplace_back();
    return slot;
}

// Overwrites records in place, so holders of a pointer see the new statistics. Levels dropped from
// a shorter list are no longer found, but their records stay alive.
void UnitSystem::Define(UnitClass unitClass, const std::vector<UnitGroupInfo>& levels) {
    UnitGroupConfig config{std::string(ToString(unitClass)), {}};
    for (std::size_t i = 0; i < levels.size(); ++i) {
        UnitGroupInfo* record = Record(unitClass, static_cast<int>(i) + 1);
        *record = levels[i];
        // The class always comes from the argument, while the level field stays as the caller set
        // it; Load has already numbered it by position.
        record->unitClass = unitClass;
        config.unitInfos.push_back(record);
    }
    // If two files name the same class, the later one replaces the earlier one's list.
    configs_[config.unitClass] = std::move(config);
}

void UnitSystem::Load(const Content& content) {
    configs_.clear();
    for (const std::string& file : content.List("config-unit")) {
        const auto json = content.ReadJson(file);
        if (!json) continue;
        JsonReader reader(content.FileOf(file).string());
        if (!reader.ExpectObject(*json, "the file")) continue;
        std::string className;
        reader.Read(*json, "unitClass", className);
        const auto unitClass = ParseUnitClass(className);
        if (!unitClass || *unitClass == UnitClass::Null) {
            reader.Fail("\"unitClass\" \"" + className + "\" names no troop class; the file is skipped");
            continue;
        }
        std::vector<UnitGroupInfo> levels;
        const auto infos = json->find("unitInfos");
        if (infos != json->end() && reader.ExpectArray(*infos, "\"unitInfos\"")) {
            for (const auto& entry : *infos) {
                UnitGroupInfo info;
                if (reader.ExpectObject(entry, "a \"unitInfos\" entry")) {
                    reader.Read(entry, "level", info.level);
                    reader.Read(entry, "damage", info.damage);
                    reader.Read(entry, "health", info.health);
                    reader.Read(entry, "count", info.count);
                }
                // Position decides the level: a third entry that says level 5 is reported and
                // stored as level 3. An entry that is not an object still takes its place with
                // default statistics, so the entries after it keep their numbers.
                if (info.level != static_cast<int>(levels.size()) + 1)
                    reader.Fail("entry " + std::to_string(levels.size()) + " says level " + std::to_string(info.level) +
                                "; it is used as level " + std::to_string(levels.size() + 1));
                info.level = static_cast<int>(levels.size()) + 1;
                levels.push_back(info);
            }
        }
        if (levels.empty()) reader.Fail("lists no levels");
        // A class without levels is still defined: Config finds it, but TryFind returns null for
        // each level.
        Define(*unitClass, levels);
    }
}

// The returned pointer lasts only until the next Load clears the map, unlike the records it lists.
const UnitGroupConfig* UnitSystem::Config(std::string_view className) const {
    const auto it = configs_.find(className);
    return it == configs_.end() ? nullptr : &it->second;
}

UnitGroupInfo* UnitSystem::TryFind(UnitClass unitClass, int level) const {
    const UnitGroupConfig* config = Config(ToString(unitClass));
    if (!config || level < 1 || level > static_cast<int>(config->unitInfos.size())) return nullptr;
    return config->unitInfos[static_cast<std::size_t>(level - 1)];
}

UnitGroupInfo* UnitSystem::TryFind(std::string_view troopText) const {
    // "Archer-3" splits into "Archer" and "3", which leads to unitInfos[2].
    const auto dash = troopText.find('-');
    if (dash == std::string_view::npos) return nullptr;
    const auto unitClass = ParseUnitClass(troopText.substr(0, dash));
    const std::string_view levelText = troopText.substr(dash + 1);
    int level = 0;
    const auto [ptr, error] = std::from_chars(levelText.data(), levelText.data() + levelText.size(), level);
    // The whole rest of the text must be a number: "Archer-" and "Archer-3x" give null.
    // "Archer--1" parses as -1 and is turned away by the range check in the other TryFind.
    if (!unitClass || error != std::errc{} || ptr != levelText.data() + levelText.size()) return nullptr;
    return TryFind(*unitClass, level);
}

UnitGroupInfo* UnitSystem::Find(UnitClass unitClass, int level) const {
    UnitGroupInfo* record = TryFind(unitClass, level);
    if (!record) Log::Error(std::string(LogMarker::Dev) + " the unit table has no troop " + TroopText(unitClass, level));
    return record;
}

UnitGroupInfo* UnitSystem::Find(std::string_view troopText) const {
    UnitGroupInfo* record = TryFind(troopText);
    if (!record) Log::Error(std::string(LogMarker::Dev) + " the unit table has no troop \"" + std::string(troopText) + "\"");
    return record;
}

}  // namespace korvane
