#pragma once

#include "battle/area_effect.h"

namespace korvane {

// The ground an Orc's strong blow breaks: damages the enemies on it.
class GroundBroker : public ComponentOf<GroundBroker, AreaEffect> {
public:
    void Init(int damage, Team team);

protected:
    void ActOn(Unit& enemy) override;
};

}  // namespace korvane
