/*
 * Walks an object tree depth first and gathers the objects that have a PointerHandler among their
 * components.
 */
#include "screen_controls.h"

#include "engine/game_object.h"
#include "engine/pointer.h"

namespace korvane {
namespace {

bool TakesTouches(const GameObject& object) {
    for (const auto& component : object.Components())
        if (dynamic_cast<const PointerHandler*>(component.get())) return true;
    return false;
}

void Collect(GameObject& object, std::vector<GameObject*>& controls) {
    if (TakesTouches(object)) controls.push_back(&object);
    // A match does not end the walk, so controls nested inside another control are found too.
    for (const auto& child : object.Children()) Collect(*child, controls);
}

}  // namespace

std::vector<GameObject*> ControlsIn(GameObject& root) {
    std::vector<GameObject*> controls;
    Collect(root, controls);
    return controls;
}

}  // namespace korvane
