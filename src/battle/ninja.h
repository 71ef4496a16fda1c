#pragma once

#include "battle/unit.h"

namespace korvane {

// Opens the battle with a leap behind the enemy's back line, landing beside the back-line
// enemy nearest its own height.
class Ninja : public UnitOf<Ninja, UnitClass::Ninja> {
public:
    static constexpr float kLandingGap = 0.5f;

protected:
    void OnReady() override;
    void FindTarget() override;
    Routine Move(Vec2 direction) override;
    void OnAnimationComplete(TrackEntry& entry) override;

private:
    void FindFurthestTarget();
    Routine AssaultFromBehind();
};

}  // namespace korvane
