/*
 * Switches the rush on when the skill animation completes and back off when the player team's
 * skill expires for this class.
 */
#include "battle/sword_man.h"

namespace korvane {

void SwordMan::OnCompleteSkill() {
    _realSpeed = _speedRush;
    SetSkeletonTimeScale(2.0f);
    Action();
}

void SwordMan::ExpireSkillTeamate(const std::string& unitClass) {
    if (team != Team::Player || isDead() || unitClass != ClassName()) return;
    _realSpeed = _speed;
    SetSkeletonTimeScale(1.0f);
}

}  // namespace korvane
