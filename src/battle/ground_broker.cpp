/*
 * Stores a damage and a team, and deals that damage to each unit handed to ActOn.
 */
#include "battle/ground_broker.h"

#include "battle/unit.h"

namespace korvane {

void GroundBroker::Init(int damage, Team team) {
    _damage = damage;
    _team = team;
}

void GroundBroker::ActOn(Unit& enemy) { enemy.GetDamage(_damage); }

}  // namespace korvane
