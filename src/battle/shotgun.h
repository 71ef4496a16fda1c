#pragma once

#include <string>
#include <string_view>

#include "battle/unit.h"

namespace korvane {

// A close hit with the gun's stock on a target at hand, otherwise a far shot; every third
// far shot is a blast that knocks its target back and stuns it.
//
// Template fields: those of Unit (at least two attack names: the far shot, then the close
// hit), plus "effectStrongBow" (template path), "damageRatioSkill", "nearAttackRange".
class Shotgun : public UnitOf<Shotgun, UnitClass::Shotgun> {
public:
    static constexpr std::string_view ANIM_SKILL = "skill";

    void Read(const nlohmann::json& fields, JsonReader& reader);

    bool _isStrongAttack() const { return _nAttacks % 3 == 0; }
    bool IsNearAttack() const { return _isNearAttack; }

protected:
    bool IsTargetInRange(Vec2 targetDirection) override;
    void Attack() override;
    void HandleAnimationEvent(TrackEntry& entry, const AnimationNotice& notice) override;
    void OnCompleteSkill() override { OnCompleteAttack(); }

private:
    std::string effectStrongBow_;
    int _damageRatioSkill = 20;
    float _nearAttackRange = 1.0f;
    int _nAttacks = 0;
    bool _isNearAttack = false;
};

}  // namespace korvane
