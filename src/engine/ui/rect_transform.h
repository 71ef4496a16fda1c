#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/component.h"
#include "engine/ui/canvas_placement.h"

namespace korvane {

class GameObject;
class JsonReader;
struct Transform;

// Layout of a UI object inside its parent's rectangle: anchors (0..1 of the parent) give a
// reference area, sizeDelta is added to its size and anchoredPosition moves the pivot from
// the matching point of it. The object's transform position plays no part; its scale and
// rotation turn the laid-out rectangle about the pivot (press feedback, scale tweens).
// Objects are laid out in the parent's safe area (the 1920x1080 canvas at the top), so
// controls stay on it at every screen shape; along an axis its anchors span from 0 to 1
// an object reaches as far as its parent does (a full-screen cover covers the whole
// screen), and one anchored to the window is laid out in the parent's whole reach.
class RectTransform : public ComponentOf<RectTransform> {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100.0f, 100.0f};
    // Anchors at the edges of the screen rather than of the safe area (a banner at the very
    // bottom of a tall screen); its own safe area is then its whole rectangle.
    bool anchorToWindow = false;

    // The laid-out rectangle inside parent (both x, y at the bottom-left corner).
    static RectF Layout(const RectF& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition,
                        Vec2 sizeDelta);
    RectF LayoutIn(const RectF& parent) const;
    CanvasPlacement PlaceIn(const CanvasPlacement& parent, const Transform& transform) const;

    // Where any object of a canvas sits: an object with a Canvas is the whole canvas, one
    // with a RectTransform is laid out in its parent, any other fills its parent.
    static CanvasPlacement PlacementOf(const GameObject& object);
    CanvasPlacement Placement() const { return PlacementOf(Object()); }

    // The rectangle's size before scale.
    Vec2 Size() const;
    // Changes sizeDelta so the rectangle gets this size in its current parent.
    void SetSize(Vec2 size);
    // Fills the parent: anchors at its corners, no size or offset of its own.
    void Stretch();

    void Read(const nlohmann::json& fields, JsonReader& reader);

private:
    // The part of the parent the anchors refer to.
    RectF LayoutArea(const CanvasPlacement& parent) const;
    RectF ParentRect() const;
};

}  // namespace korvane
