#pragma once

#include <string>

#include "battle/unit.h"

namespace korvane {

// Shoots arrows, straight at close targets and on an arc at far ones, and takes a random
// step after an attack. Team skill: up to five arrows at random enemies in front.
class Archer : public UnitOf<Archer, UnitClass::Archer> {
public:
    enum class MoveDirection { Left = 0, Right = 1, Up = 2, Down = 3 };

    static constexpr float _distanceRatio = 1.3f;
    static constexpr float _xRatio = 4.0f;
    static constexpr float _yRatio = 0.5f;
    static constexpr float _deltaXBoundForStraightArrow = 3.5f;
    static constexpr float kMaxArcForce = 9.5f;
    static constexpr float kStep = 0.5f;

    // Launch of one arrow from a point towards a target: its rotation (degrees, the arrow's
    // up axis along the flight), force and kind.
    struct Shot {
        float rotation = 0.0f;
        float force = 0.0f;
        bool straight = true;
        bool unique = true;
    };
    static Shot AimArrow(Vec2 shotPoint, Vec2 targetPosition, FaceDirection face);

protected:
    bool IsTargetInRange(Vec2 targetDirection) override;
    void HandleAnimationEvent(TrackEntry& entry, const AnimationNotice& notice) override;
    Routine IOnCompleteAttack() override;
    void OnCompleteSkill() override { Action(); }

private:
    void ShootArrow(Unit& target, const GameObject& shotPoint, int damage);
    void Shoot5Arrows();
    // Stands still (0.7) or steps half a unit in a random direction (0.3); the seconds
    // the step takes.
    float RandomMove();

    Field<std::string> arrowTemplate_{this, "arrow", ""};
    // Without them the archer does not shoot.
    PartObject _shotPoint{this, "shotPoint", "shotPoint", Need::Optional};
    PartObject _shotPoint5Arrows{this, "shotPoint5Arrows", "shotPoint5Arrows", Need::Optional};
};

}  // namespace korvane
