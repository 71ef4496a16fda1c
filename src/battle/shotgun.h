#pragma once

#include <string>
#include <string_view>

#include "battle/unit.h"

namespace korvane {

// A close hit with the gun's stock on a target at hand, otherwise a far shot; every third
// far shot is a blast that knocks its target back and stuns it. It wants at least two
// attack names: the far shot, then the close hit.
class Shotgun : public UnitOf<Shotgun, UnitClass::Shotgun> {
public:
    static constexpr std::string_view ANIM_SKILL = "skill";

    bool _isStrongAttack() const { return _nAttacks % 3 == 0; }
    bool IsNearAttack() const { return _isNearAttack; }

protected:
    bool IsTargetInRange(Vec2 targetDirection) override;
    void Attack() override;
    void HandleAnimationEvent(TrackEntry& entry, const AnimationNotice& notice) override;
    void OnCompleteSkill() override { OnCompleteAttack(); }

private:
    Field<std::string> effectStrongBow_{this, "effectStrongBow", ""};
    // Percent of the damage that the blast does.
    Field<int> _damageRatioSkill{this, "damageRatioSkill", 20};
    Field<float> _nearAttackRange{this, "nearAttackRange", 1.0f};
    int _nAttacks = 0;
    bool _isNearAttack = false;
};

}  // namespace korvane
