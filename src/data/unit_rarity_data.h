#pragma once

#include <vector>

#include "data/enums.h"

namespace korvane {

// Which classes are common, rare, epic or legendary, and which of them the player's level
// allows (the limited lists, narrowed by the remote troop-unlock levels).
class UnitRarityData {
public:
    static const std::vector<UnitClass> commonPool;
    static const std::vector<UnitClass> rarePool;
    static const std::vector<UnitClass> epicPool;
    static const std::vector<UnitClass> legendaryPool;

    static std::vector<UnitClass> common;
    static std::vector<UnitClass> rare;
    static std::vector<UnitClass> epic;
    static std::vector<UnitClass> legendary;

    // Each limited list becomes a copy of its pool.
    static void Init();
    // Removes the classes the current level does not allow yet.
    static void Load();
    // Adds the classes the current level now allows.
    static void Update();

    static Rarity GetRarityOf(UnitClass unitClass);
    static UnitClass GetRandomUnitClassByRarity(Rarity rarity, bool isLimited);
    static UnitClass GetCommonUnit(bool isLimited);
    static UnitClass GetRareUnit(bool isLimited);
    static UnitClass GetEpicUnit(bool isLimited);
    static UnitClass GetLegendUnit(bool isLimited);
};

}  // namespace korvane
