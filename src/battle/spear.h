#pragma once

#include "battle/area_effect.h"

namespace korvane {

// The reach of a Pikeman's skill thrust, a child of the Pikeman: off at rest, armed for one
// thrust by Active.
class Spear : public ComponentOf<Spear, AreaEffect> {
public:
    void Active(int damage, Team team);

protected:
    void Awake() override;
    void ActOn(Unit& enemy) override;
};

}  // namespace korvane
