#pragma once

#include "battle/unit.h"

namespace korvane {

// Team skill: a rush, faster walking and double-speed animations until the skill expires.
class SwordMan : public UnitOf<SwordMan, UnitClass::SwordMan> {
public:
    void ExpireSkillTeamate(const std::string& unitClass) override;

protected:
    void OnCompleteSkill() override;

private:
    Field<float> _speedRush{this, "speedRush", 2.0f};
};

}  // namespace korvane
