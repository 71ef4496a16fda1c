#pragma once

#include <string>

#include "battle/unit.h"

namespace korvane {

// A wizard casting thunder balls from afar; every third one chains to up to three more
// enemies. Dies with "die".
class Gandalf : public UnitOf<Gandalf, UnitClass::Gandalf> {
public:
    void Init(Team team, int row, int health, int damage, int level) override;

    bool _isStrongAttack() const { return _nAttacks % 3 == 0; }

protected:
    bool IsTargetInRange(Vec2 targetDirection) override;
    void Attack() override { AttackStrongEveryThird(_nAttacks); }
    void HandleAnimationEvent(TrackEntry& entry, const AnimationNotice& notice) override;
    void OnCompleteSkill() override { Action(); }

private:
    void FireThunderBall();

    Field<std::string> thunderBallBlue_{this, "objectThunderBallBlue", ""};
    Field<std::string> thunderBallRed_{this, "objectThunderBallRed", ""};
    // Without it the wizard does not cast.
    PartObject _shotPoint{this, "shotPoint", "shotPoint", Need::Optional};
    // Percent of the damage that the chained lightning does.
    Field<int> _damageRatioSkill{this, "damageRatioSkill", 35};
    int _nAttacks = 0;
};

}  // namespace korvane
