#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/component.h"
#include "engine/object_ref.h"
#include "engine/pointer.h"
#include "engine/render/drawable.h"
#include "engine/ui/raycast_target.h"
#include "engine/vec2.h"

namespace korvane {

class GameObject;
class JsonReader;

// A dim cover over its rectangle with a round hole around another object: drawn
// everywhere but the hole, its rim fading from clear to the cover's colour, and taking
// touches everywhere but the hole, so only the control that shows through can be touched
// (the tutorial points at one control this way).
class CutoutMaskUI : public ComponentOf<CutoutMaskUI>, public Drawable, public RaycastTarget, public PointerHandler {
public:
    // The clear ellipse around the hole's object, in canvas units.
    struct Ellipse {
        Vec2 center;
        Vec2 radii;
        bool Contains(Vec2 point) const;
    };
    // The cover as triangles in canvas units: a soft ring from the ellipse outwards, then
    // solid out to the cover's edges.
    struct Mesh {
        std::vector<Vec2> points;
        std::vector<float> opacity;  // 0..1 per point
        std::vector<int> indices;
    };

    static constexpr float kFeather = 40.0f;  // canvas units of the soft rim
    static constexpr int kSegments = 48;

    Color color{8, 12, 28, 170};
    float padding = 16.0f;  // canvas units around the hole's object

    // The object to show through; null closes the hole.
    void SetHole(const GameObject* target);
    // The hole on the canvas: the ellipse through the corners of the object's rectangle
    // grown by the padding; none when there is no hole.
    std::optional<Ellipse> Hole() const;

    // Without a hole (or with one off the cover) the whole cover dims.
    static Mesh Cover(const RectF& outer, const std::optional<Ellipse>& hole);

    DrawSpace Space() const override { return DrawSpace::Canvas; }
    void Draw(const DrawContext& context) override;
    bool IsRaycastTarget() const override { return true; }
    bool TakesPoint(Vec2 canvasPoint) const override;

    void Read(const nlohmann::json& fields, JsonReader& reader);

protected:
    void Awake() override;

private:
    std::string holePath_;  // from templates: a path found when the mask wakes
    ObjectRef hole_;
};

}  // namespace korvane
