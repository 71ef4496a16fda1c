/*
 * Instantiates a template without a parent and then sets its local position and rotation, which
 * for a root are its world ones too.
 */
#include "battle/battle_spawn.h"

#include "engine/game_object.h"
#include "engine/templates.h"
#include "engine/world.h"

namespace korvane {

GameObject* SpawnInWorld(World& world, std::string_view templatePath, Vec2 position, float rotation) {
    GameObject* copy = world.GetTemplates().Instantiate(templatePath, nullptr);
    if (!copy) return nullptr;
    copy->SetLocalPosition(position);
    copy->SetLocalRotation(rotation);
    return copy;
}

}  // namespace korvane
