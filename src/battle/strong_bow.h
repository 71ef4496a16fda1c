#pragma once

#include "battle/area_effect.h"
#include "engine/vec2.h"

namespace korvane {

// A Shotgun's blast: damages the enemies in it, pushes each away from the Shotgun and
// stuns those still alive.
//
// Template fields: those of AreaEffect, plus "knockBackRatio" (distance) and
// "stunDuration" (seconds).
class StrongBow : public ComponentOf<StrongBow, AreaEffect> {
public:
    void Init(Unit& owner, int damage, Team team);
    void Read(const nlohmann::json& fields, JsonReader& reader);

protected:
    void ActOn(Unit& enemy) override;

private:
    void KnockBack(Unit& enemy);

    float _knockBackRatio = 0.5f;
    float _stunDuration = 1.0f;
    Vec2 ownerPosition_;
};

}  // namespace korvane
