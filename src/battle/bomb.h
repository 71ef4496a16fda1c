#pragma once

#include "battle/area_effect.h"
#include "engine/object_ref.h"

namespace korvane {

// A Boomer's blast: damages the enemies in it and takes the Boomer off the field.
class Bomb : public ComponentOf<Bomb, AreaEffect> {
public:
    void Init(int damage, Team team, Unit& owner);

protected:
    void ActOn(Unit& enemy) override;
    void Update(float deltaTime) override;

private:
    void RemoveOwner();

    ComponentRef<Unit> _owner;
    int updates_ = 0;
};

}  // namespace korvane
