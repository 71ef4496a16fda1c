/*
 * Draws a named sprite into the world. Draw looks the picture up by name on every visible call,
 * then turns the object's world position, rotation and scale into a rectangle for the renderer;
 * Read fills the same public fields from JSON.
 */
#include "engine/render/sprite_renderer.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/json_reader.h"
#include "engine/render/assets.h"
#include "engine/render/json_fields.h"

namespace korvane {

void SpriteRenderer::Draw(const DrawContext& context) {
    const Color tint = color.WithAlpha(color.Alpha() * context.alpha);
    if (tint.a == 0 || sprite.empty()) return;
    const Sprite* picture = context.assets.FindSprite(sprite);
    if (!picture) return;
    const GameObject& object = Object();
    const Vec2 scale = object.WorldScale();
    // A flip and a negative scale cancel out: flipX with scale.x of -2 draws unmirrored, twice as
    // wide. The sizes below therefore use the absolute scale.
    const bool mirrorX = flipX != (scale.x < 0.0f), mirrorY = flipY != (scale.y < 0.0f);
    const float w = picture->rect.w / picture->pixelsPerUnit * std::fabs(scale.x) * context.scale;
    const float h = picture->rect.h / picture->pixelsPerUnit * std::fabs(scale.y) * context.scale;
    // A mirrored sprite turns about its pivot.
    const float pivotX = mirrorX ? 1.0f - picture->pivot.x : picture->pivot.x;
    const float pivotY = mirrorY ? 1.0f - picture->pivot.y : picture->pivot.y;
    const Vec2 at = context.ToTarget(object.WorldPosition());
    // The pivot is measured up from the bottom, the target down from the top: pivotY 0.25 with h
    // 40 lies 30 below the top edge.
    const Vec2 pivot{pivotX * w, (1.0f - pivotY) * h};
    context.renderer.DrawTexture(picture->texture, picture->rect, {at.x - pivot.x, at.y - pivot.y, w, h},
                                 -object.WorldRotation(), pivot, mirrorX, mirrorY, tint);
}

void SpriteRenderer::Read(const nlohmann::json& fields, JsonReader& reader) {
    reader.Read(fields, "sprite", sprite);
    ReadColor(fields, "color", color, reader);
    reader.Read(fields, "flipX", flipX);
    reader.Read(fields, "flipY", flipY);
    reader.Read(fields, "sortingLayer", sortingLayer);
    reader.Read(fields, "sortingOrder", sortingOrder);
}

}  // namespace korvane
