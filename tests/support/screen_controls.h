#pragma once

#include <vector>

namespace korvane {

class GameObject;

// The objects of a tree that take touches themselves (a component of theirs handles
// pointer events), hidden ones included, parents before their children.
std::vector<GameObject*> ControlsIn(GameObject& root);

}  // namespace korvane
