#pragma once

#include <vector>

#include "engine/render/renderer.h"

namespace korvane {

class GameObject;
class World;

// Every active object of the open scenes in drawing order (the active scene's roots, then
// the survivors', each tree depth first; canvases with a sortingOrder above 0 after all
// that, by order), with what the groups and clip areas above it say.
// Drawing walks it forwards, touch hit tests backwards.
class SceneWalk {
public:
    struct Item {
        GameObject* object;
        float alpha;    // product of the CanvasGroup alphas on and above the object
        bool raycasts;  // false under a group that lets touches through
        int clip;       // index into Clips(), -1: no limit
    };

    void Collect(const World& world);
    const std::vector<Item>& Items() const { return items_; }
    // Canvas rectangles (x, y their bottom-left corner), each already cut to the ones above.
    const std::vector<RectF>& Clips() const { return clips_; }

    static RectF Intersect(const RectF& a, const RectF& b);

private:
    void Visit(GameObject& object, float alpha, bool raycasts, int clip, bool inSorted);

    // A sorted canvas met during the walk, visited once the order-0 content is done.
    struct Deferred {
        int order;
        Item at;
    };

    std::vector<Item> items_;
    std::vector<Deferred> deferred_;
    std::vector<RectF> clips_;
};

}  // namespace korvane
