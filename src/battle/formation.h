#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "data/enums.h"
#include "engine/component.h"
#include "engine/scene_fields.h"

namespace korvane {

class UnitGroup;
struct UnitGroupInfo;

// One side's army: slot positions, the troop record of each slot, the reward and strength
// settings of a bot army and summaries of its troops. The slots are the children of the
// "slots" object (default: this object) in order. The player's slots mirror the camp grid
// (slot i is in row i / 5); a bot army lists its slots column by column (row i mod 3).
// The numbers lie within the limits below (a reward and its bonus then always fit a
// total); one outside is refused (logged) and keeps its default.
class Formation : public ComponentOf<Formation> {
public:
    static constexpr int kMostGold = 10'000'000;
    static constexpr int kMostDiamond = 100'000;
    static constexpr int kMostPercentage = 100'000;
    static constexpr int kMostGoldMultiplier = 100;

    struct TroopStat {
        int count = 0;
        int maxLevel = 0;
        bool operator==(const TroopStat&) const = default;
    };

    static constexpr int DEFAULT_REWARD_GOLD_WIN = 1000;
    static constexpr int DEFAULT_REWARD_DIAMOND_WIN = 0;

    Field<int> gold{this, "gold", DEFAULT_REWARD_GOLD_WIN, 0, kMostGold};
    Field<int> diamond{this, "diamond", DEFAULT_REWARD_DIAMOND_WIN, 0, kMostDiamond};
    Field<int> damagePercentage{this, "damagePercentage", 100, 0, kMostPercentage};
    Field<int> healthPercentage{this, "healthPercentage", 100, 0, kMostPercentage};
    Field<int> nXGold{this, "nXGold", 4, 1, kMostGoldMultiplier};
    Field<bool> isHaveKey{this, "isHaveKey", false};
    std::map<std::string, TroopStat> troopStats;
    // Level text "10".."1" in that order, with the number of troops of that level.
    std::vector<std::pair<std::string, int>> levelStats;

    void LoadUnits(const std::vector<UnitGroupInfo*>& data);
    void DefineUnitGroups();
    void DefineAllUnits(Team team);
    void AddUnit(const UnitGroupInfo& unitInfo);
    void AddTroopToStats(const std::string& unitClassName, int level);
    void InitLevelStats();
    std::string StatsLevel() const;
    int CountSum() const;
    void ClearFormationData();
    void DestroyImmediateAllUnits();

    const std::vector<UnitGroup*>& UnitGroups() const { return _unitGroups; }
    int SlotCount() const;
    GameObject* Slot(int index) const;

private:
    static int RowOf(Team team, int slot) { return team == Team::Player ? slot / 5 : slot % 3; }
    GameObject* SlotsRoot() const;
    // Makes the soldiers of a slot fight for the team and hands them to the battle field.
    void DefineSlotUnits(int slot, Team team);
    void CreateTroop(int slot, UnitClass unitClass, int level);

    // Looked up at each use, also before the army wakes; empty: this object.
    Field<std::string> slotsPath_{this, "slots", ""};
    std::vector<UnitGroup*> _unitGroups;
};

}  // namespace korvane
