/*
 * Draws a dim cover with an elliptical hole that follows another object. Hole works the ellipse
 * out afresh from that object's current placement, and both Draw and TakesPoint use it, so what is
 * seen and what can be touched agree. Cover turns the rectangle and ellipse into a mesh in canvas
 * units, which Draw maps to the target and tints.
 */
#include "engine/ui/cutout_mask.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/game_object.h"
#include "engine/json_reader.h"
#include "engine/render/json_fields.h"
#include "engine/render/renderer.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"

namespace korvane {

void CutoutMaskUI::SetHole(const GameObject* target) { hole_ = target ? target->Ref() : ObjectRef(); }

namespace {

// Where the ray from inside the rectangle along direction leaves it.
Vec2 RectExit(const RectF& rect, Vec2 from, Vec2 direction) {
    // Each non-zero component gives the distance to one side; the nearest is the exit. From the
    // middle of a 100x100 rectangle along (0.8, 0.6) the distances are 62.5 and 83.3, so the ray
    // leaves through the right side at 62.5.
    float t = std::numeric_limits<float>::max();
    if (direction.x > 0.0f) t = std::min(t, (rect.x + rect.w - from.x) / direction.x);
    if (direction.x < 0.0f) t = std::min(t, (rect.x - from.x) / direction.x);
    if (direction.y > 0.0f) t = std::min(t, (rect.y + rect.h - from.y) / direction.y);
    if (direction.y < 0.0f) t = std::min(t, (rect.y - from.y) / direction.y);
    return from + direction * std::max(t, 0.0f);
}

}  // namespace

bool CutoutMaskUI::Ellipse::Contains(Vec2 point) const {
    // A negative padding can shrink the radii to nothing; such an ellipse holds no point.
    if (radii.x <= 0.0f || radii.y <= 0.0f) return false;
    const float dx = (point.x - center.x) / radii.x, dy = (point.y - center.y) / radii.y;
    return dx * dx + dy * dy < 1.0f;
}

std::optional<CutoutMaskUI::Ellipse> CutoutMaskUI::Hole() const {
    const GameObject* target = hole_.Get();
    // When the object is gone or inactive the hole closes, and the cover takes touches everywhere.
    if (!target || !target->ActiveInHierarchy()) return std::nullopt;
    const RectF bounds = RectTransform::PlacementOf(*target).CanvasBounds();
    // The ellipse of the rectangle's proportions through its corners: radii sqrt(2) times
    // the half sides.
    constexpr float kThroughCorners = 1.41421356f;
    // A 200x100 rectangle with padding 16 has half sides 116 and 66, giving radii of about 164 and
    // 93.
    return Ellipse{{bounds.x + bounds.w / 2, bounds.y + bounds.h / 2},
                   {(bounds.w / 2 + padding) * kThroughCorners, (bounds.h / 2 + padding) * kThroughCorners}};
}

CutoutMaskUI::Mesh CutoutMaskUI::Cover(const RectF& outer, const std::optional<Ellipse>& hole) {
    Mesh mesh;
    // The rays below start at the hole's centre, so it has to lie inside the cover.
    if (!hole || !outer.Contains(hole->center)) {
        // No hole, or one off the cover: all of it dims.
        mesh.points = {{outer.x, outer.y}, {outer.x + outer.w, outer.y}, {outer.x + outer.w, outer.y + outer.h},
                       {outer.x, outer.y + outer.h}};
        mesh.opacity = {1, 1, 1, 1};
        mesh.indices = {0, 1, 2, 0, 2, 3};
        return mesh;
    }
    const Vec2 c = hole->center;
    // Rays around the centre, with the cover's corners among them so its edge is exact.
    std::vector<float> angles;
    constexpr float kTurn = 6.28318531f;
    for (int i = 0; i < kSegments; ++i) angles.push_back(kTurn * static_cast<float>(i) / kSegments);
    for (const Vec2 corner : {Vec2{outer.x, outer.y}, Vec2{outer.x + outer.w, outer.y},
                              Vec2{outer.x + outer.w, outer.y + outer.h}, Vec2{outer.x, outer.y + outer.h}}) {
        float angle = std::atan2(corner.y - c.y, corner.x - c.x);
        // atan2 gives negative angles for the lower half; they move up a full turn to sort among
        // the others.
        angles.push_back(angle < 0.0f ? angle + kTurn : angle);
    }
    // The triangles join each ray to the next in the list, so list order must be order around the
    // centre.
    std::sort(angles.begin(), angles.end());
    // Per ray: the hole's edge (clear), the rim's end (full) and the cover's edge (full).
    for (const float angle : angles) {
        const Vec2 direction{std::cos(angle), std::sin(angle)};
        const Vec2 edge = RectExit(outer, c, direction);
        const float room = (edge - c).Length();
        // Where the ray crosses the ellipse.
        const float across = std::hypot(direction.x / std::max(hole->radii.x, 1e-3f), direction.y / std::max(hole->radii.y, 1e-3f));
        // A point at distance r along the ray reaches the ellipse when r * across is 1: radii 100
        // and 50 along (1, 0) give 0.01, so 100. The limit of room stops a hole wider than the
        // cover at its edge.
        const float inner = std::min(1.0f / across, room);
        const float rim = std::min(inner + kFeather, room);
        mesh.points.insert(mesh.points.end(), {c + direction * inner, c + direction * rim, edge});
        mesh.opacity.insert(mesh.opacity.end(), {0.0f, 1.0f, 1.0f});
    }
    const int rays = static_cast<int>(angles.size());
    for (int i = 0; i < rays; ++i) {
        // Each ray owns three points, so a and b are the clear points of neighbouring rays; the
        // modulo joins the last ray to the first.
        const int a = 3 * i, b = 3 * ((i + 1) % rays);
        // The rim, then the solid band out to the edge.
        mesh.indices.insert(mesh.indices.end(), {a, b, b + 1, a, b + 1, a + 1, a + 1, b + 1, b + 2, a + 1, b + 2, a + 2});
    }
    return mesh;
}

void CutoutMaskUI::Draw(const DrawContext& context) {
    const RectF outer = RectTransform::PlacementOf(Object()).CanvasBounds();
    const Color tint = color.WithAlpha(color.Alpha() * context.alpha);
    const Mesh mesh = Cover(outer, Hole());
    std::vector<Vertex> vertices;
    vertices.reserve(mesh.points.size());
    for (std::size_t i = 0; i < mesh.points.size(); ++i)
        vertices.push_back({context.ToTarget(mesh.points[i]), tint.WithAlpha(tint.Alpha() * mesh.opacity[i]), {}});
    context.renderer.DrawGeometry(0, vertices, mesh.indices);
}

bool CutoutMaskUI::TakesPoint(Vec2 canvasPoint) const {
    const auto hole = Hole();
    // The soft rim lies outside the ellipse, so it still takes touches.
    return !(hole && hole->Contains(canvasPoint));
}

void CutoutMaskUI::Read(const nlohmann::json& fields, JsonReader& reader) {
    ReadColor(fields, "color", color, reader);
    reader.Read(fields, "padding", padding);
    reader.Read(fields, "hole", holePath_);
}

void CutoutMaskUI::Awake() {
    // A path replaces a hole set before waking; without one, that hole stays.
    if (!holePath_.empty()) SetHole(GetWorld().Find(holePath_));
}

}  // namespace korvane
