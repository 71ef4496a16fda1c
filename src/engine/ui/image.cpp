/*
 * Draws a sprite or a plain colour into the object's rectangle. Draw leaves early when nothing
 * would show, then takes one of three ways: a plain rectangle, a whole picture or nine slices.
 * Sizes are settled in layout space and CanvasPlacement maps them to the target, so scale and
 * rotation apply to each way.
 */
#include "engine/ui/image.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/json_reader.h"
#include "engine/log.h"
#include "engine/render/assets.h"
#include "engine/render/json_fields.h"
#include "engine/ui/nine_slice.h"
#include "engine/ui/rect_transform.h"

namespace korvane {

RectF Image::Fitted(const RectF& rect, Vec2 pictureSize) {
    // An empty picture or rectangle has no proportions to keep and would divide by zero.
    if (pictureSize.x <= 0.0f || pictureSize.y <= 0.0f || rect.w <= 0.0f || rect.h <= 0.0f) return rect;
    // The smaller ratio keeps both sides inside: a 50x50 picture in 200x100 has ratios 4 and 2, so
    // it becomes 100x100 with 50 units free left and right.
    const float scale = std::min(rect.w / pictureSize.x, rect.h / pictureSize.y);
    const float w = pictureSize.x * scale, h = pictureSize.y * scale;
    return {rect.x + (rect.w - w) * 0.5f, rect.y + (rect.h - h) * 0.5f, w, h};
}

void Image::SetNativeSize() {
    Assets* assets = Assets::Current();
    const Sprite* picture = assets && !sprite.empty() ? assets->FindSprite(sprite) : nullptr;
    // With no assets, no sprite named or none found, the rectangle keeps its size.
    if (!picture) return;
    if (auto* layout = Object().GetComponent<RectTransform>()) layout->SetSize({picture->rect.w, picture->rect.h});
}

void Image::Draw(const DrawContext& context) {
    const Color tint = color.WithAlpha(color.Alpha() * context.alpha);
    if (tint.a == 0) return;
    const CanvasPlacement placement = RectTransform::PlacementOf(Object());
    // Scaled to nothing (a hidden spinner): its picture is not even looked up, so its page
    // can be let go.
    if (placement.scale.x == 0.0f || placement.scale.y == 0.0f) return;
    const Sprite* picture = sprite.empty() ? nullptr : context.assets.FindSprite(sprite);
    if (!picture) {
        if (!sprite.empty()) return;  // missing, already logged
        const TargetQuad quad = placement.Quad(context);
        // FillRect takes no angle, so it serves only the unturned case.
        if (quad.rotation == 0.0f) {
            context.renderer.FillRect(quad.dest, tint);
            return;
        }
        // A turned plain rectangle: two triangles about the pivot.
        const Vec2 pivot{quad.dest.x + quad.pivot.x, quad.dest.y + quad.pivot.y};
        const float turn = -quad.rotation;  // back to counter-clockwise for Rotated, y flipped
        const auto corner = [&](float x, float y) {
            // Target y runs down while Rotated expects it up, so y is flipped before and after. At
            // a turn of 90, a corner 10 right of the pivot ends 10 above it.
            const Vec2 offset = Vec2{x - pivot.x, -(y - pivot.y)}.Rotated(turn);
            return Vertex{{pivot.x + offset.x, pivot.y - offset.y}, tint, {}};
        };
        const RectF& d = quad.dest;
        const Vertex vertices[4] = {corner(d.x, d.y), corner(d.x + d.w, d.y), corner(d.x + d.w, d.y + d.h),
                                    corner(d.x, d.y + d.h)};
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        context.renderer.DrawGeometry(0, vertices, indices);
        return;
    }
    if (!picture->Sliced()) {
        // Fitting comes before mapping, and the fitted area still turns about the object's pivot,
        // not its own centre.
        const RectF area = preserveAspect ? Fitted(placement.rect, {picture->rect.w, picture->rect.h}) : placement.rect;
        const TargetQuad quad = placement.Quad(area, context);
        context.renderer.DrawTexture(picture->texture, picture->rect, quad.dest, quad.rotation, quad.pivot, quad.flipX,
                                     quad.flipY, tint);
        return;
    }
    const TargetQuad quad = placement.Quad(context);
    const Vec2 pivot{quad.dest.x + quad.pivot.x, quad.dest.y + quad.pivot.y};
    // Mirroring makes a scale negative, but a border's thickness must stay positive. A borderScale
    // of 1, context scale 0.5 and object scale 2 give 1 target pixel per border pixel.
    const Vec2 scale{borderScale * context.scale * std::fabs(placement.scale.x),
                     borderScale * context.scale * std::fabs(placement.scale.y)};
    // DrawTexture measures the pivot from each part's own corner. With the shared pivot at x 150,
    // a part starting at 120 gets 30; otherwise the parts would turn about different points and
    // come apart.
    for (const SlicePart& part : NineSlice(*picture, quad.dest, scale))
        context.renderer.DrawTexture(picture->texture, part.source, part.dest, quad.rotation,
                                     {pivot.x - part.dest.x, pivot.y - part.dest.y}, false, false, tint);
}

void Image::Read(const nlohmann::json& fields, JsonReader& reader) {
    reader.Read(fields, "sprite", sprite);
    ReadColor(fields, "color", color, reader);
    reader.Read(fields, "preserveAspect", preserveAspect);
    reader.Read(fields, "raycastTarget", raycastTarget);
    reader.Read(fields, "borderScale", borderScale);
}

}  // namespace korvane
