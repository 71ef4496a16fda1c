/*
 * Flattens the open scenes' object trees into one list in drawing order, each item carrying the
 * alpha, touch flag and clip index it inherits. Visit adds a parent before its children and sets
 * sorted canvases aside for Collect to visit afterwards. Clips are only appended during a walk, so
 * the indices in the items hold until the next Collect.
 */
#include "engine/render/scene_walk.h"

#include <algorithm>

#include "engine/render/canvas_group.h"
#include "engine/render/clip_area.h"
#include "engine/ui/canvas.h"
#include "engine/world.h"

namespace korvane {

// Rectangles {0,0,10,10} and {6,4,10,10} give {6,4,4,6}. Ones that do not meet give a width or
// height of 0, never a negative one.
RectF SceneWalk::Intersect(const RectF& a, const RectF& b) {
    const float left = std::max(a.x, b.x), bottom = std::max(a.y, b.y);
    const float right = std::min(a.x + a.w, b.x + b.w), top = std::min(a.y + a.h, b.y + b.h);
    return {left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom)};
}

void SceneWalk::Collect(const World& world) {
    items_.clear();
    clips_.clear();
    deferred_.clear();
    for (const Scene* scene : world.OpenScenes())
        for (const auto& root : scene->Roots()) Visit(*root, 1.0f, true, -1, false);
    std::stable_sort(deferred_.begin(), deferred_.end(),
                     [](const Deferred& a, const Deferred& b) { return a.order < b.order; });
    // The true flag stops a canvas from being deferred again, so deferred_ does not grow while
    // this loop runs over it; canvases nested inside are drawn in their tree place.
    for (const Deferred& canvas : deferred_) Visit(*canvas.at.object, canvas.at.alpha, canvas.at.raycasts, canvas.at.clip, true);
}

void SceneWalk::Visit(GameObject& object, float alpha, bool raycasts, int clip, bool inSorted) {
    if (!object.ActiveInHierarchy() || object.IsDestroyed()) return;
    if (!inSorted)
        if (const Canvas* canvas = object.GetComponent<Canvas>(); canvas && canvas->Enabled() && canvas->sortingOrder > 0) {
            deferred_.push_back({canvas->sortingOrder, {&object, alpha, raycasts, clip}});
            return;
        }
    // An object's own clip area limits its children, not itself: its item keeps clip while the
    // children get childClip. Its own groups do apply to it, which is why they are read before the
    // item is added.
    int childClip = clip;
    for (const auto& component : object.Components()) {
        if (!component->Enabled()) continue;
        if (auto* group = dynamic_cast<const CanvasGroup*>(component.get())) {
            alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
            raycasts = raycasts && group->blocksRaycasts;
        }
    }
    items_.push_back({&object, alpha, raycasts, clip});
    for (const auto& component : object.Components()) {
        if (!component->Enabled()) continue;
        if (auto* area = dynamic_cast<const ClipArea*>(component.get())) {
            RectF rect;
            if (!area->ClipRect(rect)) continue;
            if (childClip >= 0) rect = Intersect(clips_[static_cast<std::size_t>(childClip)], rect);
            clips_.push_back(rect);
            childClip = static_cast<int>(clips_.size()) - 1;
        }
    }
    for (std::size_t i = 0; i < object.Children().size(); ++i)
        Visit(*object.Children()[i], alpha, raycasts, childClip, inSorted);
}

}  // namespace korvane
