/*
 * Switches immunity on when the skill completes; an expiry call switches it off only for a living
 * player soldier of the named class.
 */
#include "battle/iron_guard.h"

namespace korvane {

void IronGuard::Init(Team team_, int row_, int health, int damage, int level) {
    Unit::Init(team_, row_, health, damage, level);
    _animMove = "walk";
}

void IronGuard::OnCompleteSkill() {
    _isImmortal = true;
    Action();
}

void IronGuard::ExpireSkillTeamate(const std::string& unitClass) {
    if (team != Team::Player || isDead() || unitClass != ClassName()) return;
    _isImmortal = false;
}

}  // namespace korvane
