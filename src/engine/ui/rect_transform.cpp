/*
 * Turns anchors, pivot, offset and size into rectangles, and chains them from a canvas down to an
 * object. PlacementOf climbs the parents first, then lets each RectTransform on the way back place
 * itself in its parent's result. Placements are not cached, so a query walks the ancestors again
 * and sees the current field values.
 */
#include "engine/ui/rect_transform.h"

#include "engine/game_object.h"
#include "engine/json_reader.h"
#include "engine/render/json_fields.h"
#include "engine/ui/canvas.h"

namespace korvane {

RectF RectTransform::Layout(const RectF& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition,
                            Vec2 sizeDelta) {
    const Vec2 low{parent.x + anchorMin.x * parent.w, parent.y + anchorMin.y * parent.h};
    const Vec2 high{parent.x + anchorMax.x * parent.w, parent.y + anchorMax.y * parent.h};
    const Vec2 size = (high - low) + sizeDelta;
    // With a parent at x 0 and 200 wide, both anchors and the pivot at 0.5, offset 10 and
    // sizeDelta 100, the pivot lands at 110 and the rectangle starts at 60.
    const Vec2 pivotPoint = low + Vec2{(high.x - low.x) * pivot.x, (high.y - low.y) * pivot.y} + anchoredPosition;
    return {pivotPoint.x - pivot.x * size.x, pivotPoint.y - pivot.y * size.y, size.x, size.y};
}

RectF RectTransform::LayoutIn(const RectF& parent) const {
    return Layout(parent, anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta);
}

RectF RectTransform::LayoutArea(const CanvasPlacement& parent) const {
    if (anchorToWindow) return parent.rect;
    // Each axis is decided apart: a bar anchored 0 to 1 across but fixed in height takes its width
    // from the whole reach and its vertical place from the safe area. The comparison is exact, so
    // anchors from 0.01 to 1 do not count as spanning.
    const bool spansX = anchorMin.x == 0.0f && anchorMax.x == 1.0f;
    const bool spansY = anchorMin.y == 0.0f && anchorMax.y == 1.0f;
    const RectF& alongX = spansX ? parent.rect : parent.safe;
    const RectF& alongY = spansY ? parent.rect : parent.safe;
    return {alongX.x, alongY.y, alongX.w, alongY.h};
}

CanvasPlacement RectTransform::PlaceIn(const CanvasPlacement& parent, const Transform& transform) const {
    CanvasPlacement placement;
    placement.rect = LayoutIn(LayoutArea(parent));
    // Children inherit this same layout applied to the parent's safe area, so controls inside a
    // full-screen cover still stay within it.
    placement.safe = anchorToWindow ? placement.rect : LayoutIn(parent.safe);
    placement.pivotLocal = {placement.rect.x + pivot.x * placement.rect.w, placement.rect.y + pivot.y * placement.rect.h};
    placement.pivotCanvas = parent.ToCanvas(placement.pivotLocal);
    placement.scale = parent.scale.Scaled(transform.localScale);
    placement.rotation = parent.rotation + transform.localRotation;
    return placement;
}

CanvasPlacement RectTransform::PlacementOf(const GameObject& object) {
    // Tested before anything else, so the climb ends at the nearest canvas and a RectTransform on
    // the canvas object itself has no effect.
    if (object.GetComponent<Canvas>()) return CanvasPlacement::Root();
    const CanvasPlacement parent = object.Parent() ? PlacementOf(*object.Parent()) : CanvasPlacement::Root();
    const RectTransform* own = object.GetComponent<RectTransform>();
    return own ? own->PlaceIn(parent, object.transform) : parent;
}

RectF RectTransform::ParentRect() const {
    const GameObject* parent = Object().Parent();
    return LayoutArea(parent ? PlacementOf(*parent) : CanvasPlacement::Root());
}

Vec2 RectTransform::Size() const {
    const RectF rect = LayoutIn(ParentRect());
    return {rect.w, rect.h};
}

void RectTransform::SetSize(Vec2 size) {
    const RectF parent = ParentRect();
    // Solves Layout's size formula for sizeDelta: a width of 280 with anchors 0 to 1 in a 300 wide
    // parent gives -20. The pivot point stays put, so the rectangle grows or shrinks around it.
    sizeDelta = {size.x - (anchorMax.x - anchorMin.x) * parent.w, size.y - (anchorMax.y - anchorMin.y) * parent.h};
}

void RectTransform::Stretch() {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    anchoredPosition = {};
    sizeDelta = {};
}

void RectTransform::Read(const nlohmann::json& fields, JsonReader& reader) {
    bool stretch = false;
    // Applied before the other fields so that an explicit anchor, offset or size can still
    // override part of it.
    if (reader.Read(fields, "stretch", stretch) && stretch) Stretch();
    ReadVec2(fields, "anchorMin", anchorMin, reader);
    ReadVec2(fields, "anchorMax", anchorMax, reader);
    ReadVec2(fields, "pivot", pivot, reader);
    ReadVec2(fields, "anchoredPosition", anchoredPosition, reader);
    ReadVec2(fields, "sizeDelta", sizeDelta, reader);
    reader.Read(fields, "anchorToWindow", anchorToWindow);
}

}  // namespace korvane
