#pragma once

#include "battle/unit.h"

namespace korvane {

// Walks with "walk". Team skill: immune to damage until the skill expires.
class IronGuard : public UnitOf<IronGuard, UnitClass::IronGuard> {
public:
    void Init(Team team, int row, int health, int damage, int level) override;
    void ExpireSkillTeamate(const std::string& unitClass) override;

protected:
    void OnCompleteSkill() override;
};

}  // namespace korvane
