/*
 * Holds the game's configuration in static members and fills it from content. The chest and
 * mission loaders share LoadList, which replaces a whole list at a time, while the troop table
 * loads itself. GetRandomUnitUnlocked matches the player's unlocked classes against the rarity
 * table, so it needs the profile in memory first; isTabletScreen depends on the screen alone.
 */
#include "data/main_model.h"

#include "data/device_extensions.h"
#include "data/game_constant.h"
#include "data/unit_rarity_data.h"
#include "engine/content.h"
#include "engine/json_reader.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/screen.h"

namespace korvane {

UnitSystem MainModel::unitSystem;
ListChestConfig MainModel::listChestConfig;
ListMissionConfig MainModel::listMissionDailyConfig;
ListMissionConfig MainModel::listMissionWeeklyConfig;
ListRewardMissionConfig MainModel::listMissionRewardFreeConfig;
ListRewardMissionConfig MainModel::listMissionRewardPremiumConfig;
RemoteConfigValue MainModel::remoteConfigValue;
LevelConfig MainModel::levelConfig;

namespace {

// Reads one content file into a record list; a missing or broken file leaves it empty.
template <class List>
void LoadList(const Content& content, std::string_view path, List& out) {
    // Emptied before the read, so that a failed reload does not leave the old records in place.
    out = List{};
    const auto json = content.ReadJson(path);
    if (!json) return;
    JsonReader reader(content.FileOf(path).string());
    out = List::FromJson(*json, reader);
}

}  // namespace

void MainModel::LoadUnitConfig(const Content& content) { unitSystem.Load(content); }

void MainModel::LoadChestConfig(const Content& content) {
    LoadList(content, GameConstant::PATH_CONFIG_CHEST, listChestConfig);
}

void MainModel::LoadMissionConfig(const Content& content) {
    LoadList(content, GameConstant::PATH_CONFIG_MISSION_DAILY, listMissionDailyConfig);
    LoadList(content, GameConstant::PATH_CONFIG_MISSION_WEEKLY, listMissionWeeklyConfig);
    LoadList(content, GameConstant::PATH_CONFIG_MISSION_REWARD_FREE, listMissionRewardFreeConfig);
    LoadList(content, GameConstant::PATH_CONFIG_MISSION_REWARD_PREMIUM, listMissionRewardPremiumConfig);
}

UnitGroupInfo* MainModel::GetUnitGroupInfoFromSystem(std::string_view name) { return unitSystem.Find(name); }

UnitClass MainModel::GetRandomUnitUnlocked(Rarity rarity) {
    std::vector<UnitClass> owned;
    for (const auto& [name, unitLevel] : unitsUnlocked.Entries()) {
        const auto unitClass = ParseUnitClass(name);
        // "Null" parses successfully, so it needs its own test; a bad entry is logged and the rest
        // still count.
        if (!unitClass || *unitClass == UnitClass::Null) {
            Log::Error(std::string(LogMarker::Dev) + " units-unlocked names \"" + name + "\", which is no troop class");
            continue;
        }
        if (UnitRarityData::GetRarityOf(*unitClass) == rarity) owned.push_back(*unitClass);
    }
    // Callers must expect Null when no unlocked class has this rarity; the return also keeps the
    // pick below from indexing an empty list.
    if (owned.empty()) return UnitClass::Null;
    return owned[static_cast<std::size_t>(Random::Shared().Range(0, static_cast<int>(owned.size())))];
}

bool MainModel::isTabletScreen() {
    const ScreenInfo& screen = Screen();
    // Height over width, with the limit just under 3:4: 1024 x 768 gives 0.75 and passes, 1920 x
    // 1080 gives 0.5625 and does not. The width test avoids a division by zero.
    const bool squarish = screen.width > 0 &&
                          static_cast<float>(screen.height) / static_cast<float>(screen.width) >= 0.749f;
    // With an unknown dpi the diagonal is 0, so the shape alone decides.
    return squarish || DeviceExtensions::DeviceDiagonalSizeInInches() > 6.5f;
}

}  // namespace korvane
