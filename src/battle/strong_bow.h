#pragma once

#include "battle/area_effect.h"
#include "engine/vec2.h"

namespace korvane {

// A Shotgun's blast: damages the enemies in it, pushes each away from the Shotgun and
// stuns those still alive.
class StrongBow : public ComponentOf<StrongBow, AreaEffect> {
public:
    void Init(Unit& owner, int damage, Team team);

protected:
    void ActOn(Unit& enemy) override;

private:
    void KnockBack(Unit& enemy);

    // The push's distance.
    Field<float> _knockBackRatio{this, "knockBackRatio", 0.5f};
    // Seconds.
    Field<float> _stunDuration{this, "stunDuration", 1.0f};
    Vec2 ownerPosition_;
};

}  // namespace korvane
