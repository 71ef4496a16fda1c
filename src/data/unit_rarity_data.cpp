/*
 * Draws a random troop class for a rarity, either from the fixed pools or from the lists that the
 * player's level has narrowed. Init fills the limited lists, Load takes out what MainModel::level
 * does not reach, and Update puts classes back as the level rises, so Init comes before Load. A
 * limited draw that finds its list empty steps down one rarity at a time until it ends at a fixed
 * common class. The lists are static, so every caller shares them.
 */
#include "data/unit_rarity_data.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "data/main_model.h"
#include "engine/log.h"
#include "engine/random.h"

namespace korvane {

const std::vector<UnitClass> UnitRarityData::commonPool = {UnitClass::Archer, UnitClass::IronGuard, UnitClass::SwordMan,
                                                           UnitClass::Boomer, UnitClass::Pikeman};
const std::vector<UnitClass> UnitRarityData::rarePool = {UnitClass::Orc, UnitClass::Ninja, UnitClass::Shotgun,
                                                         UnitClass::Gandalf};
const std::vector<UnitClass> UnitRarityData::epicPool = {UnitClass::Viking};
const std::vector<UnitClass> UnitRarityData::legendaryPool = {};

// These copies rely on the pools being defined above them in this same file: statics of one file
// are initialised from top to bottom.
std::vector<UnitClass> UnitRarityData::common = UnitRarityData::commonPool;
std::vector<UnitClass> UnitRarityData::rare = UnitRarityData::rarePool;
std::vector<UnitClass> UnitRarityData::epic = UnitRarityData::epicPool;
std::vector<UnitClass> UnitRarityData::legendary = UnitRarityData::legendaryPool;

namespace {

std::string LowerName(UnitClass unitClass) {
    std::string name(ToString(unitClass));
    // The unsigned char parameter matters: std::tolower is undefined for negative char values.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

// The level from which a class may be drawn, if the remote values limit it.
std::optional<int> UnlockLevel(UnitClass unitClass) {
    const auto& troops = MainModel::remoteConfigValue.levelUnlockTroops;
    // The remote keys are matched in lower case, so SwordMan is looked up as "swordman"; a class
    // without an entry has no level limit.
    const auto it = troops.find(LowerName(unitClass));
    return it == troops.end() ? std::nullopt : std::optional<int>(it->second);
}

struct Lists {
    const std::vector<UnitClass>* pool;
    std::vector<UnitClass>* limited;
};

// The pointers lead to the static vectors themselves, so Load and Update change the real limited
// lists through them.
std::vector<Lists> AllLists() {
    return {{&UnitRarityData::commonPool, &UnitRarityData::common},
            {&UnitRarityData::rarePool, &UnitRarityData::rare},
            {&UnitRarityData::epicPool, &UnitRarityData::epic},
            {&UnitRarityData::legendaryPool, &UnitRarityData::legendary}};
}

// The list must not be empty; the draws below pass either a filled pool or a list they have just
// checked.
UnitClass Pick(const std::vector<UnitClass>& classes) {
    return classes[static_cast<std::size_t>(Random::Shared().Range(0, static_cast<int>(classes.size())))];
}

}  // namespace

void UnitRarityData::Init() {
    common = commonPool;
    rare = rarePool;
    epic = epicPool;
    legendary = legendaryPool;
}

void UnitRarityData::Load() {
    for (const Lists& lists : AllLists())
        std::erase_if(*lists.limited, [](UnitClass c) {
            const auto level = UnlockLevel(c);
            // With an unlock level of 5, a level 4 player loses the class and a level 5 player
            // keeps it. Load only removes, so it cannot bring back a class after a level gain.
            return level && MainModel::level < *level;
        });
}

void UnitRarityData::Update() {
    for (const Lists& lists : AllLists())
        for (UnitClass c : *lists.pool) {
            // Skipping classes already listed keeps repeated updates from adding duplicates, which
            // would raise a class's chance in Pick.
            if (std::find(lists.limited->begin(), lists.limited->end(), c) != lists.limited->end()) continue;
            const auto level = UnlockLevel(c);
            // Only classes with an unlock level are candidates, since Load never removes one
            // without.
            if (level && MainModel::level >= *level) lists.limited->push_back(c);
        }
}

// Searches the full pools, so a class keeps its rarity even while the player's level locks it. A
// class in no pool, such as Null, is logged and counts as Common.
Rarity UnitRarityData::GetRarityOf(UnitClass unitClass) {
    const auto contains = [unitClass](const std::vector<UnitClass>& pool) {
        return std::find(pool.begin(), pool.end(), unitClass) != pool.end();
    };
    if (contains(commonPool)) return Rarity::Common;
    if (contains(rarePool)) return Rarity::Rare;
    if (contains(epicPool)) return Rarity::Epic;
    if (contains(legendaryPool)) return Rarity::Legendary;
    Log::Error("Get Rarity: Unit class is not valid");
    return Rarity::Common;
}

UnitClass UnitRarityData::GetCommonUnit(bool isLimited) {
    if (!isLimited) return Pick(commonPool);
    if (!common.empty()) return Pick(common);
    // Every common class is above the player's level: the first class a new player owns
    // is the fairest thing to give.
    Log::Error(std::string(LogMarker::Designer) + " the troop unlock levels leave no common class at level " +
               std::to_string(MainModel::level) + "; giving SwordMan");
    return UnitClass::SwordMan;
}

UnitClass UnitRarityData::GetRareUnit(bool isLimited) {
    if (!isLimited) return Pick(rarePool);
    // The fallback stays limited, so stepping down never hands out a class above the player's
    // level through a higher pool.
    return rare.empty() ? GetCommonUnit(true) : Pick(rare);
}

UnitClass UnitRarityData::GetEpicUnit(bool isLimited) {
    if (!isLimited) return Pick(epicPool);
    return epic.empty() ? GetRareUnit(true) : Pick(epic);
}

UnitClass UnitRarityData::GetLegendUnit(bool isLimited) {
    // The legendary pool is empty: an unlimited legendary draw gives an epic class, the
    // nearest rarity that has one.
    if (!isLimited) return legendaryPool.empty() ? GetEpicUnit(false) : Pick(legendaryPool);
    return legendary.empty() ? GetEpicUnit(true) : Pick(legendary);
}

UnitClass UnitRarityData::GetRandomUnitClassByRarity(Rarity rarity, bool isLimited) {
    switch (rarity) {
        case Rarity::Common: return GetCommonUnit(isLimited);
        case Rarity::Rare: return GetRareUnit(isLimited);
        case Rarity::Epic: return GetEpicUnit(isLimited);
        case Rarity::Legendary: return GetLegendUnit(isLimited);
    }
    // Reached only by a value outside the four cases; callers then get Null instead of a class.
    return UnitClass::Null;
}

}  // namespace korvane
