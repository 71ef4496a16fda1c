#pragma once

#include "battle/unit.h"

namespace korvane {

class Spear;

// Team skill: a thrust whose spear hits every enemy in its reach.
class Pikeman : public UnitOf<Pikeman, UnitClass::Pikeman> {
protected:
    void HandleAnimationEvent(TrackEntry& entry, const AnimationNotice& notice) override;
    void OnCompleteSkill() override { Action(); }

private:
    // Without it the skill thrust hurts nobody.
    Part<Spear> _spear{this, "spear", "spear", Need::Optional};
};

}  // namespace korvane
