#pragma once

#include "battle/unit.h"

namespace korvane {

// Team skill: a rush, faster walking and double-speed animations until the skill expires.
//
// Template fields: those of Unit, plus "speedRush".
class SwordMan : public UnitOf<SwordMan, UnitClass::SwordMan> {
public:
    void ExpireSkillTeamate(const std::string& unitClass) override;
    void Read(const nlohmann::json& fields, JsonReader& reader);

protected:
    void OnCompleteSkill() override;

private:
    float _speedRush = 2.0f;
};

}  // namespace korvane
