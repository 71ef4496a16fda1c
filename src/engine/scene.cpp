/*
 * Defines Scene's destructor where GameObject is complete, as deleting the roots requires.
 */
#include "engine/scene.h"

#include "engine/game_object.h"

namespace korvane {

Scene::~Scene() = default;

}  // namespace korvane
