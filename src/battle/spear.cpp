/*
 * Deals the thrust's damage to units in reach; Active stores damage and team before switching the
 * trigger on.
 */
#include "battle/spear.h"

#include "battle/unit.h"

namespace korvane {

void Spear::Awake() { SetTrigger(false); }

void Spear::Active(int damage, Team team) {
    _damage = damage;
    _team = team;
    SetTrigger(true);
}

void Spear::ActOn(Unit& enemy) { enemy.GetDamage(_damage); }

}  // namespace korvane
