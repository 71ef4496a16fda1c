/*
 * Moves, swaps and merges troops held as record pointers in two lists: the camp, where the index
 * is the grid position and null means empty, and the barrack, which is packed. A troop gains a
 * level when its pointer is replaced by the record for the same class one level up, while its
 * partner is cleared or erased. Changes stay in memory until the profile is saved.
 */
#include <algorithm>

#include "data/game_constant.h"
#include "data/main_model.h"
#include "data/mission_manager.h"
#include "engine/log.h"

namespace korvane {
namespace {

bool InCamp(int index) { return index >= 0 && index < static_cast<int>(MainModel::campData.size()); }

// Same troop, still able to level up.
bool Mergeable(const UnitGroupInfo* a, const UnitGroupInfo* b) {
    // Pointer comparison: both entries must be the same record, and the null check keeps two empty
    // positions from matching.
    return a && a == b && a->level < GameConstant::MAX_UNIT_LEVEL;
}

}  // namespace

bool MainModel::IsActiveSlot(int slotIndex) {
    return std::find(activeSlots.begin(), activeSlots.end(), std::to_string(slotIndex)) != activeSlots.end();
}

void MainModel::AddNewSpaces() {
    // The current size picks the step: 9 grows to 12, 12 to 15, and other sizes add nothing.
    if (activeSlots.size() == 9)
        activeSlots.insert(activeSlots.end(), {"3", "8", "13"});
    else if (activeSlots.size() == 12)
        activeSlots.insert(activeSlots.end(), {"4", "9", "14"});
}

void MainModel::UpdateCampData(int i, UnitClass unitClass, int unitLevel) {
    if (unitLevel > GameConstant::MAX_UNIT_LEVEL) return;
    UnitGroupInfo* record = unitSystem.Find(unitClass, unitLevel);
    if (!record) return;
    // One past the last position means the barrack: with 15 positions, i = 15 appends there.
    if (i == static_cast<int>(campData.size()))
        barrackData.push_back(record);
    else if (InCamp(i))
        campData[static_cast<std::size_t>(i)] = record;
    else
        Log::Error(std::string(LogMarker::Dev) + " camp position " + std::to_string(i) + " does not exist");
}

void MainModel::UpdateCampData(int i, int j, bool merge) {
    if (!InCamp(i) || !InCamp(j)) {
        Log::Error(std::string(LogMarker::Dev) + " camp move " + std::to_string(j) + " -> " + std::to_string(i) +
                   " names a position that does not exist");
        return;
    }
    auto& target = campData[static_cast<std::size_t>(i)];
    auto& source = campData[static_cast<std::size_t>(j)];
    if (!merge) {
        // Also covers a move to an empty position, since the null goes back to the source.
        std::swap(target, source);
        return;
    }
    if (!target) return;
    // A merge that cannot level up leaves both troops where they are.
    UnitGroupInfo* next = unitSystem.Find(target->unitClass, target->level + 1);
    if (!next) return;
    target = next;
    source = nullptr;
}

void MainModel::AddUnitToBarrack(UnitGroupInfo* unitGroupInfo) { barrackData.push_back(unitGroupInfo); }

void MainModel::RemoveUnitFromBarrack(int index) {
    if (index < 0 || index >= static_cast<int>(barrackData.size())) return;
    barrackData.erase(barrackData.begin() + index);
}

void MainModel::MergeAllBarrack() {
    bool merged = true;
    // Repeats until a pass merges nothing, as merged troops may pair again: levels 1,1,1,1 become
    // 2,2 and then 3.
    while (merged) {
        merged = false;
        for (std::size_t a = 0; a + 1 < barrackData.size(); ++a) {
            for (std::size_t b = a + 1; b < barrackData.size();) {
                UnitGroupInfo* troop = barrackData[a];
                UnitGroupInfo* next = Mergeable(troop, barrackData[b]) ? unitSystem.Find(troop->unitClass, troop->level + 1)
                                                                       : nullptr;
                if (!next) {
                    ++b;
                    continue;
                }
                barrackData[a] = next;
                // b stays put because the next troop slides into its index.
                barrackData.erase(barrackData.begin() + static_cast<std::ptrdiff_t>(b));
                MissionManager::DoMission(GameConstant::MISSION_KEY_MERGE, 1);
                merged = true;
            }
        }
    }
}

bool MainModel::IsCanMergeBarrack() {
    for (std::size_t a = 0; a < barrackData.size(); ++a)
        for (std::size_t b = a + 1; b < barrackData.size(); ++b)
            if (Mergeable(barrackData[a], barrackData[b])) return true;
    return false;
}

bool MainModel::IsNoticeBarrack() {
    std::vector<UnitGroupInfo*> all = barrackData;
    all.insert(all.end(), campData.begin(), campData.end());
    // The first troop always comes from the barrack, so two matching camp troops alone give no
    // notice.
    for (std::size_t a = 0; a < barrackData.size(); ++a)
        for (std::size_t b = a + 1; b < all.size(); ++b)
            if (Mergeable(all[a], all[b])) return true;
    return false;
}

}  // namespace korvane
