#pragma once

#include <string>

#include "battle/unit.h"

namespace korvane {

// A brute walking with "walk" and dying with "dead2"; every third attack also breaks the
// ground in front of it.
class Orc : public UnitOf<Orc, UnitClass::Orc> {
public:
    static constexpr float kGroundBreakReach = 1.5f;

    void Init(Team team, int row, int health, int damage, int level) override;

    bool _isStrongAttack() const { return _nAttacks % 3 == 0; }

protected:
    void Attack() override { AttackStrongEveryThird(_nAttacks); }
    void HandleAnimationEvent(TrackEntry& entry, const AnimationNotice& notice) override;
    void OnCompleteSkill() override { OnCompleteAttack(); }

private:
    Field<std::string> effectBrokeGround_{this, "effectBrokeGround", ""};
    // Percent of the damage that the broken ground does.
    Field<int> _damageRatioSkill{this, "damageRatioSkill", 35};
    int _nAttacks = 0;
};

}  // namespace korvane
