#include "battle/body_contact.h"

#include "battle/unit.h"
#include "engine/game_object.h"
#include "engine/physics/collider2d.h"

namespace korvane {

Unit* UnitOfBody(const Collider2D& collider) {
    const GameObject& object = collider.Object();
    if (object.Tag() != "Body" || !object.Parent()) return nullptr;
    return object.Parent()->GetComponent<Unit>();
}

}  // namespace korvane
