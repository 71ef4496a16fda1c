#include "engine/ui/cutout_mask.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/json_reader.h"
#include "engine/render/json_fields.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"

namespace korvane {

void CutoutMaskUI::SetHole(const GameObject* target) { hole_ = target ? target->Ref() : ObjectRef(); }

RectF CutoutMaskUI::Hole() const {
    const GameObject* target = hole_.Get();
    if (!target || !target->ActiveInHierarchy()) return {};
    const RectF bounds = RectTransform::PlacementOf(*target).CanvasBounds();
    return {bounds.x - padding, bounds.y - padding, bounds.w + 2 * padding, bounds.h + 2 * padding};
}

std::array<RectF, 4> CutoutMaskUI::Frame(const RectF& outer, const RectF& hole) {
    const float left = std::clamp(hole.x, outer.x, outer.x + outer.w);
    const float right = std::clamp(hole.x + hole.w, left, outer.x + outer.w);
    const float bottom = std::clamp(hole.y, outer.y, outer.y + outer.h);
    const float top = std::clamp(hole.y + hole.h, bottom, outer.y + outer.h);
    return {RectF{outer.x, outer.y, outer.w, bottom - outer.y},
            RectF{outer.x, top, outer.w, outer.y + outer.h - top},
            RectF{outer.x, bottom, left - outer.x, top - bottom},
            RectF{right, bottom, outer.x + outer.w - right, top - bottom}};
}

void CutoutMaskUI::Draw(const DrawContext& context) {
    const RectF outer = RectTransform::PlacementOf(Object()).CanvasBounds();
    const Color tint = color.WithAlpha(color.Alpha() * context.alpha);
    const RectF hole = Hole();
    const auto bands = hole.w > 0.0f ? Frame(outer, hole) : std::array<RectF, 4>{outer, {}, {}, {}};
    for (const RectF& band : bands) {
        if (band.w <= 0.0f || band.h <= 0.0f) continue;
        // Canvas rectangles are bottom-left based with y up; the target is top-left, y down.
        const Vec2 topLeft = context.ToTarget({band.x, band.y + band.h});
        context.renderer.FillRect({topLeft.x, topLeft.y, band.w * context.scale, band.h * context.scale}, tint);
    }
}

bool CutoutMaskUI::TakesPoint(Vec2 canvasPoint) const {
    const RectF hole = Hole();
    return !(hole.w > 0.0f && canvasPoint.x >= hole.x && canvasPoint.x < hole.x + hole.w && canvasPoint.y >= hole.y &&
             canvasPoint.y < hole.y + hole.h);
}

void CutoutMaskUI::Read(const nlohmann::json& fields, JsonReader& reader) {
    ReadColor(fields, "color", color, reader);
    reader.Read(fields, "padding", padding);
    reader.Read(fields, "hole", holePath_);
}

void CutoutMaskUI::Awake() {
    if (!holePath_.empty()) SetHole(GetWorld().Find(holePath_));
}

}  // namespace korvane
