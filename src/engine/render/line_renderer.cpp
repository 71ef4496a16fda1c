/*
 * Draws a polyline by mapping its points to target pixels, then sending either plain lines or one
 * batch of quads, and reads its settings from JSON.
 */
#include "engine/render/line_renderer.h"

#include "engine/game_object.h"
#include "engine/json_reader.h"
#include "engine/render/json_fields.h"

namespace korvane {

void LineRenderer::Draw(const DrawContext& context) {
    const Color tint = color.WithAlpha(color.Alpha() * context.alpha);
    if (points.size() < 2 || tint.a == 0) return;
    // The buffers are members so that their capacity is reused from one draw to the next.
    target_.clear();
    for (const Vec2& p : points) target_.push_back(context.ToTarget(Object().TransformPoint(p)));
    if (loop) target_.push_back(target_.front());
    if (width <= 1.0f) {
        context.renderer.DrawLines(target_, tint);
        return;
    }
    // One quad per segment, all in one batch.
    vertices_.clear();
    indices_.clear();
    for (std::size_t i = 0; i + 1 < target_.size(); ++i) {
        const Vec2 a = target_[i], b = target_[i + 1];
        const float length = Distance(a, b);
        // Repeated points give a zero length, which the next line would divide by.
        if (length <= 0.0f) continue;
        // Perpendicular to the segment and half the width long: from (0,0) to (10,0) with width 4
        // it is (0,10) * 0.2 = (0,2).
        const Vec2 side = Vec2{-(b.y - a.y), b.x - a.x} * (0.5f * width / length);
        const int first = static_cast<int>(vertices_.size());
        for (const Vec2& corner : {a + side, b + side, b - side, a - side}) vertices_.push_back({corner, tint, {}});
        // Two triangles share the diagonal from corner 0 to corner 2; first shifts them to this
        // segment's own four vertices.
        for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(first + k);
    }
    context.renderer.DrawGeometry(0, vertices_, indices_);
}

void LineRenderer::Read(const nlohmann::json& fields, JsonReader& reader) {
    std::vector<std::vector<float>> read;
    if (reader.Read(fields, "points", read)) {
        points.clear();
        for (const auto& p : read) {
            if (p.size() != 2) {
                reader.Fail("every entry of \"points\" must hold two numbers");
                // One bad entry drops the whole list, and Draw then shows nothing.
                points.clear();
                break;
            }
            points.push_back({p[0], p[1]});
        }
    }
    reader.Read(fields, "width", width);
    ReadColor(fields, "color", color, reader);
    reader.Read(fields, "loop", loop);
    reader.Read(fields, "sortingLayer", sortingLayer);
    reader.Read(fields, "sortingOrder", sortingOrder);
}

}  // namespace korvane
