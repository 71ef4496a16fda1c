#include "battle/bomb.h"

#include "battle/battle_field.h"
#include "battle/unit.h"
#include "engine/game_object.h"

namespace korvane {

void Bomb::Init(int damage, Team team, Unit& owner) {
    _damage = damage;
    _team = team;
    _owner = ComponentRef<Unit>(owner.Object().Ref(), &owner);
}

void Bomb::ActOn(Unit& enemy) {
    enemy.GetDamage(_damage);
    RemoveOwner();
}

// The first physics step after the blast appeared has reported who it caught; a blast
// that caught nobody takes its Boomer away all the same.
void Bomb::Update(float /*deltaTime*/) {
    if (++updates_ == 2) RemoveOwner();
}

void Bomb::RemoveOwner() {
    Unit* owner = _owner.Get();
    if (!owner || owner->Object().IsDestroyed()) return;
    if (BattleField::Instance) BattleField::Instance->RemoveUnitFromAllUnits(*owner);
    owner->Object().Destroy();
}

}  // namespace korvane
