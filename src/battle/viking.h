#pragma once

#include "battle/unit.h"

namespace korvane {

// Powers up once when its health falls below half: double-speed attacks with the
// "power_*" animations for the rest of the battle.
class Viking : public UnitOf<Viking, UnitClass::Viking> {
public:
    void GetDamage(int damage) override;

    bool OnPower() const { return _onPower; }
    float AttackTimeScale() const { return _attackTimeScale; }

protected:
    void Attack() override;
    void OnCompleteSkill() override;

private:
    bool _onPower = false;
    float _attackTimeScale = 1.0f;
};

}  // namespace korvane
