#pragma once

#include "engine/render/scene_walk.h"
#include "engine/vec2.h"

namespace korvane {

class GameObject;
class World;

// Finds what a touch at a canvas point lands on: the last drawn active object with an
// enabled raycast target whose rectangle holds the point, skipping groups that let touches
// through and the parts of lists cut off by their viewport.
class UiRaycaster {
public:
    GameObject* Hit(World& world, Vec2 canvasPoint);

private:
    SceneWalk walk_;
};

// The centre of an object's rectangle on the canvas (where a test taps it).
Vec2 CanvasCenterOf(const GameObject& object);

}  // namespace korvane
