/*
 * Answers which object a touch at a canvas point reaches. Each query collects the world's items
 * afresh through the scene walk, then tests them from last to first, so the first item that passes
 * is the answer and nothing under it is looked at. The cheaper flag and target checks come before
 * the clip and rectangle tests.
 */
#include "engine/ui/ui_raycaster.h"

#include "engine/game_object.h"
#include "engine/ui/raycast_target.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"

namespace korvane {
namespace {

bool TakesTouches(const GameObject& object, Vec2 canvasPoint) {
    for (const auto& component : object.Components())
        if (auto* target = dynamic_cast<const RaycastTarget*>(component.get());
            target && component->Enabled() && target->IsRaycastTarget() && target->TakesPoint(canvasPoint))
            return true;
    return false;
}

}  // namespace

GameObject* UiRaycaster::Hit(World& world, Vec2 canvasPoint) {
    walk_.Collect(world);
    const auto& items = walk_.Items();
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (!it->raycasts || !TakesTouches(*it->object, canvasPoint)) continue;
        // A negative clip index means no clip applies; otherwise it indexes the clips of this same
        // walk.
        if (it->clip >= 0 && !walk_.Clips()[static_cast<std::size_t>(it->clip)].Contains(canvasPoint)) continue;
        if (RectTransform::PlacementOf(*it->object).Contains(canvasPoint)) return it->object;
    }
    return nullptr;
}

Vec2 CanvasCenterOf(const GameObject& object) { return RectTransform::PlacementOf(object).CanvasCenter(); }

}  // namespace korvane
