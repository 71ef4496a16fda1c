#pragma once

#include <array>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/component.h"
#include "engine/object_ref.h"
#include "engine/pointer.h"
#include "engine/render/drawable.h"
#include "engine/ui/raycast_target.h"

namespace korvane {

class GameObject;
class JsonReader;

// A dim cover over its rectangle with a hole around another object: drawn everywhere but
// the hole, and taking touches everywhere but the hole, so only the control that shows
// through can be touched (the tutorial points at one control this way).
class CutoutMaskUI : public ComponentOf<CutoutMaskUI>, public Drawable, public RaycastTarget, public PointerHandler {
public:
    Color color{8, 12, 28, 170};
    float padding = 16.0f;  // canvas units around the hole's object

    // The object to show through; null closes the hole.
    void SetHole(const GameObject* target);
    // The hole on the canvas (x, y its bottom-left corner), empty when there is none.
    RectF Hole() const;

    // The four bands of outer around hole, in canvas units (bottom, top, left, right).
    static std::array<RectF, 4> Frame(const RectF& outer, const RectF& hole);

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
