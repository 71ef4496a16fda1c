#pragma once

#include <string_view>

#include "engine/vec2.h"

namespace korvane {

class GameObject;
class World;

// A copy of a battle template placed in the world at position and rotation (degrees),
// a root of the active scene; null (logged) when the template is missing.
GameObject* SpawnInWorld(World& world, std::string_view templatePath, Vec2 position, float rotation = 0.0f);

}  // namespace korvane
