/*
 * Switches a unit into a stronger form once: the first hit that leaves it alive, in action and
 * below half health plays the skill animation, and OnCompleteSkill then swaps the attack, idle and
 * move animations and doubles the attack time scale.
 */
#include "battle/viking.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/skeleton/track_entry.h"

namespace korvane {

void Viking::Attack() {
    _state = UnitState::Attack;
    if (TrackEntry* entry = PlayRandomAttack()) entry->SetTimeScale(_attackTimeScale);
}

void Viking::GetDamage(int damage) {
    if (!_isImmortal) Unit::GetDamage(damage);
    // Exactly half is not enough: of 100, health 50 returns and 49 goes on.
    if (isDead() || !_isAction || _onPower || _health >= _baseHealth / 2) return;
    StopMove();
    PlayAnimation(ANIM_SKILL_TEAM, false);
    _onPower = true;
}

void Viking::OnCompleteSkill() {
    _attackTimeScale = 2.0f;
    static constexpr const char* kPowerAttacks[] = {"power_attack_1", "power_attack_2", "power_attack_3"};
    std::vector<std::string> names = _attackNames;
    for (std::size_t i = 0; i < std::min<std::size_t>(names.size(), 3); ++i) names[i] = kPowerAttacks[i];
    _attackNames = std::move(names);
    _animIdle = "power_idle";
    _animMove = "power_run";
    Action();
}

}  // namespace korvane
