/*
 * Fills an army's slots with troops and turns their soldiers into battle units. The records come
 * either from camp data in LoadUnits or from groups already placed under the object in
 * DefineUnitGroups, and both rebuild _unitGroups and the statistics. DefineAllUnits has to follow
 * one of them, because it takes each slot's health, damage and level from the record at the same
 * index. AddUnit later puts one troop into the first empty record and readies just that slot.
 */
#include "battle/formation.h"

#include <algorithm>
#include <cmath>

#include "battle/battle_field.h"
#include "battle/percent.h"
#include "battle/unit.h"
#include "battle/unit_group.h"
#include "data/asset_manager.h"
#include "data/unit_group_info.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/templates.h"
#include "engine/world.h"

namespace korvane {
namespace {

UnitGroup& GroupOf(GameObject& slot) {
    if (auto* group = slot.GetComponent<UnitGroup>()) return *group;
    return slot.AddComponent<UnitGroup>();
}

}  // namespace

GameObject* Formation::SlotsRoot() const { return slotsPath_->empty() ? &Object() : Object().Find(slotsPath_.Get()); }

int Formation::SlotCount() const {
    const GameObject* root = SlotsRoot();
    return root ? root->ChildCount() : 0;
}

GameObject* Formation::Slot(int index) const {
    GameObject* root = SlotsRoot();
    return root && index >= 0 && index < root->ChildCount() ? &root->Child(index) : nullptr;
}

void Formation::CreateTroop(int slot, UnitClass unitClass, int level) {
    GetWorld().GetTemplates().Instantiate(AssetManager::UnitSpritePath(unitClass, level), Slot(slot));
}

void Formation::LoadUnits(const std::vector<UnitGroupInfo*>& data) {
    _unitGroups.clear();
    troopStats.clear();
    InitLevelStats();
    for (int i = 0; i < static_cast<int>(data.size()); ++i) {
        GameObject* slot = Slot(i);
        if (!slot) {
            Log::Error(std::string(LogMarker::Dev) + " the formation " + Object().Name() + " has " +
                       std::to_string(SlotCount()) + " slots; camp position " + std::to_string(i) + " and later are left out");
            break;
        }
        UnitGroup& group = GroupOf(*slot);
        const UnitGroupInfo* info = data[static_cast<std::size_t>(i)];
        if (!info) {
            // An empty camp position still gets a record, so that index i in _unitGroups stays
            // slot i.
            group.SetDefault();
            _unitGroups.push_back(&group);
            continue;
        }
        CreateTroop(i, info->unitClass, info->level);
        group.Set(*info);
        _unitGroups.push_back(&group);
        AddTroopToStats(std::string(ToString(info->unitClass)), info->level);
    }
}

void Formation::DefineUnitGroups() {
    _unitGroups.clear();
    Object().GetComponentsInChildren(_unitGroups, true);
    troopStats.clear();
    InitLevelStats();
    for (UnitGroup* group : _unitGroups) {
        group->Set();
        // Empty groups keep their place in the list but are left out of the statistics.
        if (group->unitClass != UnitClass::Null) AddTroopToStats(std::string(ToString(group->unitClass)), group->level);
    }
}

void Formation::DefineAllUnits(Team team) {
    for (int i = 0; i < SlotCount(); ++i) DefineSlotUnits(i, team);
}

void Formation::DefineSlotUnits(int slot, Team team) {
    GameObject* slotObject = Slot(slot);
    if (!slotObject) return;
    std::vector<Unit*> units;
    slotObject->GetComponentsInChildren(units, true);
    if (units.empty()) return;
    if (slot >= static_cast<int>(_unitGroups.size())) {
        Log::Error(std::string(LogMarker::Designer) + " slot " + std::to_string(slot) + " of " + Object().Name() +
                   " holds soldiers but no troop record; they stay out of the battle");
        return;
    }
    const UnitGroup& group = *_unitGroups[static_cast<std::size_t>(slot)];
    for (Unit* unit : units) {
        // The bot's soldiers face the player's side from the start.
        if (team == Team::Bot) {
            const Vec2 scale = unit->Object().transform.localScale;
            // std::abs makes x negative whichever way the soldier faced: 2 and -2 both become -2,
            // where a plain negation would flip the second one back.
            unit->Object().SetLocalScale({-std::abs(scale.x), scale.y});
        }
        // The row depends on the side: slot 8 is row 8 / 5 = 1 for the player but row 8 % 3 = 2
        // for the bot. The percentages scale only what the unit receives; the record keeps its own
        // numbers.
        unit->Init(team, RowOf(team, slot), Percent(group.health, healthPercentage), Percent(group.damage, damagePercentage),
                   group.level);
        if (BattleField::Instance) BattleField::Instance->AddUnit(*unit, team);
    }
}

void Formation::AddUnit(const UnitGroupInfo& unitInfo) {
    const auto free = std::find_if(_unitGroups.begin(), _unitGroups.end(),
                                   [](const UnitGroup* g) { return g->unitClass == UnitClass::Null; });
    // With no empty record left the new troop is dropped without a message.
    if (free == _unitGroups.end()) return;
    const int slot = static_cast<int>(free - _unitGroups.begin());
    // The soldiers must exist and the record must be set before DefineSlotUnits runs, since it
    // searches the slot for units and reads their stats from the record.
    CreateTroop(slot, unitInfo.unitClass, unitInfo.level);
    (*free)->Set(unitInfo);
    AddTroopToStats(std::string(ToString(unitInfo.unitClass)), unitInfo.level);
    DefineSlotUnits(slot, Team::Player);
}

void Formation::InitLevelStats() {
    levelStats.clear();
    // All ten levels get an entry up front, highest first, and StatsLevel keeps that order. A
    // level outside 1 to 10 matches no entry later and so is missing from these counts.
    for (int level = 10; level >= 1; --level) levelStats.emplace_back(std::to_string(level), 0);
}

void Formation::AddTroopToStats(const std::string& unitClassName, int level) {
    // A class seen for the first time starts at count 1; a known one is raised instead. Levels 3
    // and then 2 of one class leave count 2 and maxLevel 3.
    auto [it, added] = troopStats.try_emplace(unitClassName, TroopStat{1, level});
    if (!added) {
        ++it->second.count;
        it->second.maxLevel = std::max(it->second.maxLevel, level);
    }
    const std::string key = std::to_string(level);
    for (auto& [text, count] : levelStats)
        if (text == key) ++count;
}

std::string Formation::StatsLevel() const {
    std::string text;
    // Two troops of level 3 and one of level 1 give "lv3-2,lv1-1"; an army without troops gives an
    // empty text.
    for (const auto& [level, count] : levelStats) {
        if (count == 0) continue;
        if (!text.empty()) text += ",";
        text += "lv" + level + "-" + std::to_string(count);
    }
    return text;
}

int Formation::CountSum() const {
    int sum = 0;
    // A troop weighs 2 to the power of its level: two of level 3 and one of level 1 make 2 * 8 + 1
    // * 2 = 18.
    for (const auto& [level, count] : levelStats) sum += count * (1 << std::stoi(level));
    return sum;
}

void Formation::ClearFormationData() {
    // Resets at most the first 15 slots. Staying below SlotCount keeps Slot(i) from returning null
    // before it is dereferenced.
    for (int i = 0; i < std::min(SlotCount(), 15); ++i) GroupOf(*Slot(i)).SetDefault();
}

void Formation::DestroyImmediateAllUnits() {
    for (int i = 0; i < SlotCount(); ++i)
        if (GameObject* slot = Slot(i); slot->ChildCount() > 0) slot->Child(0).Destroy();
}

}  // namespace korvane
