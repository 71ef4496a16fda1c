#pragma once

#include <string>

#include "battle/unit.h"
#include "engine/object_ref.h"

namespace korvane {

// A wizard casting thunder balls from afar; every third one chains to up to three more
// enemies. Dies with "die".
//
// Template fields: those of Unit, plus "objectThunderBallBlue", "objectThunderBallRed"
// (template paths), "shotPoint" (path of a child) and "damageRatioSkill".
class Gandalf : public UnitOf<Gandalf, UnitClass::Gandalf> {
public:
    void Init(Team team, int row, int health, int damage, int level) override;
    void Read(const nlohmann::json& fields, JsonReader& reader);

    bool _isStrongAttack() const { return _nAttacks % 3 == 0; }

protected:
    void Awake() override;
    bool IsTargetInRange(Vec2 targetDirection) override;
    void Attack() override { AttackStrongEveryThird(_nAttacks); }
    void HandleAnimationEvent(TrackEntry& entry, const AnimationNotice& notice) override;
    void OnCompleteSkill() override { Action(); }

private:
    void FireThunderBall();

    std::string thunderBallBlue_;
    std::string thunderBallRed_;
    std::string shotPointPath_ = "shotPoint";
    ObjectRef _shotPoint;
    int _damageRatioSkill = 35;
    int _nAttacks = 0;
};

}  // namespace korvane
