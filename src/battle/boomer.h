#pragma once

#include <string>
#include <string_view>

#include "battle/unit.h"

namespace korvane {

// Explodes after its death animation: "bomb" plays, then the blast damages the enemies
// inside it and takes the Boomer off the field.
class Boomer : public UnitOf<Boomer, UnitClass::Boomer> {
public:
    static constexpr std::string_view ANIM_BOMB = "bomb";
    // The blast's damage in percent of the Boomer's.
    static constexpr int kBlastPercent = 150;

protected:
    void OnAnimationComplete(TrackEntry& entry) override;
    void OnCompleteSkill() override;
    void OnCompleteDead() override;

private:
    Field<std::string> effectBombExplode_{this, "effectBombExplode", ""};
};

}  // namespace korvane
