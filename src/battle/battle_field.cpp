/*
 * Keeps the rosters of a running battle and answers target searches over them. AddUnit enters a
 * soldier into its side's list and into allUnits. Eliminate takes it out of the side's list, which
 * end() and the enemy lookups read, while RemoveUnitFromAllUnits separately drops it from the draw
 * order and reworks the sound chance; Forget clears it from all three lists at once. The lists
 * hold raw pointers, so a unit has to leave them before it is destroyed.
 */
#include "battle/battle_field.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "battle/game_controller.h"
#include "battle/ninja.h"
#include "battle/formation.h"
#include "battle/unit.h"
#include "data/main_model.h"
#include "engine/game_object.h"
#include "engine/random.h"
#include "engine/world.h"

namespace korvane {

BattleField* BattleField::Instance = nullptr;

void BattleField::Awake() { Instance = this; }

void BattleField::OnDestroy() {
    // A newer field may have taken over Instance before the old one goes away; the check keeps
    // that newer pointer.
    if (Instance == this) Instance = nullptr;
}

void BattleField::Update(float /*deltaTime*/) {
    // The order serves drawing alone: a headless battle leaves it be.
    if (GetWorld().PosesSkeletons()) UpdateDrawOrder();
}

void BattleField::AddUnit(Unit& unit, Team team) {
    (team == Team::Player ? playerUnits : botUnits).push_back(&unit);
    allUnits.push_back(&unit);
    unit.Object().SetParent(&Object(), true);
    // Totals come from the current list sizes and are not lowered by deaths, which is how
    // nBotUnitsDead() gets its difference. Units therefore have to be added before the first one
    // dies.
    totalBotUnits = static_cast<int>(botUnits.size());
    totalPlayerUnits = static_cast<int>(playerUnits.size());
}

Unit* BattleField::FindTargetOf(const Unit& unit) { return FindNearestUnit(unit, GetEnemiesOf(unit)); }

Unit* BattleField::FindNearestUnit(const Unit& unit, const std::vector<Unit*>& candidates) {
    if (candidates.empty()) return nullptr;
    const Vec2 from = unit.Position();
    Unit* best = candidates.front();
    float bestDistance = Distance(from, best->Position());
    const bool ranged = unit.isRangeEnemy();
    for (std::size_t i = 1; i < candidates.size(); ++i) {
        Unit* candidate = candidates[i];
        const float d = Distance(from, candidate->Position());
        if (!(d < bestDistance)) continue;
        // A full candidate is passed over without changing the best distance: at distances 5, 3
        // (full) and 4 the third one wins.
        if (ranged ? candidate->isFullEnemyRange() : candidate->isFullEnemyMelee()) continue;
        best = candidate;
        bestDistance = d;
    }
    return best;
}

Unit* BattleField::FindNearestUnitSameRow(const Unit& unit) {
    Unit* best = nullptr;
    float bestX = 0.0f;
    for (Unit* enemy : GetEnemiesOf(unit)) {
        if (enemy->row != unit.row) continue;
        // The armies meet at x = 0, so the smaller |x| stands nearer the front whichever side is
        // searched.
        const float x = std::abs(enemy->Position().x);
        if (!best || x < bestX) {
            best = enemy;
            bestX = x;
        }
    }
    return best;
}

Unit* BattleField::FindFurthestUnit(Vec2 oldPosition, const std::vector<Unit*>& candidates) {
    const auto eligible = [](const Unit* u) { return !dynamic_cast<const Ninja*>(u) && !u->isFullEnemyMelee(); };
    float backX = 0.0f;
    bool any = false;
    for (const Unit* candidate : candidates) {
        if (!eligible(candidate)) continue;
        any = true;
        const float x = candidate->Position().x;
        // This pass finds the x farthest from the centre and the next one picks within one unit of
        // it. With x at -3, -5.5 and -6, backX is -6 and the last two stay in the running; the
        // closer in height wins, a tie going to the later.
        if (std::abs(x) > std::abs(backX)) backX = x;
    }
    if (!any) return nullptr;
    Unit* result = nullptr;
    float bestGap = std::numeric_limits<float>::max();
    for (Unit* candidate : candidates) {
        if (!eligible(candidate)) continue;
        const Vec2 p = candidate->Position();
        if (std::abs(p.x - backX) > 1.0f) continue;
        const float gap = std::abs(p.y - oldPosition.y);
        if (gap <= bestGap) {
            result = candidate;
            bestGap = gap;
        }
    }
    return result;
}

std::vector<Unit*> BattleField::FindRandomTargetsInfrontOfFace(const Unit& unit, int count) {
    // The sign of the x scale is the facing. Multiplying both positions by it lets one comparison
    // serve both directions: facing left, an enemy at -4 and a unit at -2 compare as 4 > 2.
    const float face = unit.Object().transform.localScale.x < 0.0f ? -1.0f : 1.0f;
    const float ownX = unit.Position().x;
    std::vector<Unit*> remaining;
    for (Unit* enemy : GetEnemiesOf(unit))
        if (face * enemy->Position().x > face * ownX) remaining.push_back(enemy);
    std::vector<Unit*> result;
    while (static_cast<int>(result.size()) < count && !remaining.empty()) {
        const int pick = Random::Shared().Range(0, static_cast<int>(remaining.size()));
        result.push_back(remaining[static_cast<std::size_t>(pick)]);
        // Taking the pick out of the pool is what keeps the targets distinct.
        remaining.erase(remaining.begin() + pick);
    }
    return result;
}

// Returns the live list, not a copy: eliminating a unit while walking it invalidates the caller's
// iterators.
std::vector<Unit*>& BattleField::GetEnemiesOf(const Unit& unit) {
    return unit.team == Team::Player ? botUnits : playerUnits;
}

Formation* BattleField::GetFormationOf(const Unit& unit) const {
    return unit.team == Team::Player ? playerFormation : botFormation;
}

void BattleField::Eliminate(Unit& unit) {
    std::erase(unit.team == Team::Player ? playerUnits : botUnits, &unit);
    // Comes after the erase, so code reached from here finds end() already counting this unit as
    // gone.
    GameController::EliminateUnit(unit.team);
}

void BattleField::RemoveUnitFromAllUnits(Unit& unit) {
    std::erase(allUnits, &unit);
    CalculatePlaySoundProb();
    GameController::CalculatePlaySoundProb(playSoundProb);
}

void BattleField::CalculatePlaySoundProb() {
    const std::size_t n = allUnits.size();
    // The n-th root of 1 - 0.999271 = 0.000729, so n such values multiplied give 0.000729 again:
    // 0.027 for two units, 0.09 for three, closer to 1 as the crowd grows. No units would mean a
    // division by zero, hence the separate case.
    playSoundProb = n == 0 ? 0.0f : std::pow(1.0f - CONST_PLAY_SOUND_PROB, 1.0f / static_cast<float>(n));
}

void BattleField::RandomKey() {
    // The last check also keeps the draw below from an empty range.
    if (!botFormation || !botFormation->isHaveKey || MainModel::isPickUpKey || botUnits.empty()) return;
    const int pick = Random::Shared().Range(0, static_cast<int>(botUnits.size()));
    botUnits[static_cast<std::size_t>(pick)]->AddKey();
}

void BattleField::Forget(const Unit& unit) {
    std::erase(playerUnits, &unit);
    std::erase(botUnits, &unit);
    std::erase(allUnits, &unit);
}

void BattleField::UpdateDrawOrder() {
    // Highest first by an insertion sort over heights read once: in place, no allocation
    // after the first frames, nearly free on the nearly sorted list of the frame before,
    // and stable, so soldiers of equal height keep their order.
    const std::size_t n = allUnits.size();
    heights_.resize(n);
    for (std::size_t k = 0; k < n; ++k) heights_[k] = allUnits[k]->Position().y;
    for (std::size_t i = 1; i < n; ++i) {
        const float height = heights_[i];
        Unit* unit = allUnits[i];
        std::size_t j = i;
        // The strict comparison is what makes the sort stable. Heights and units shift together,
        // so index j means the same soldier in both: 1, 3, 2 becomes 3, 1, 2 and then 3, 2, 1.
        for (; j > 0 && heights_[j - 1] < height; --j) {
            heights_[j] = heights_[j - 1];
            allUnits[j] = allUnits[j - 1];
        }
        heights_[j] = height;
        allUnits[j] = unit;
    }
    for (std::size_t k = 0; k < n; ++k) allUnits[k]->SetLayer(static_cast<int>(k));
}

}  // namespace korvane
