#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/component.h"
#include "engine/render/drawable.h"
#include "engine/ui/raycast_target.h"

namespace korvane {

class JsonReader;
struct Sprite;

// A sprite filling its object's rectangle; a bordered sprite is drawn in nine pieces.
// With no sprite named it is a plain rectangle of its colour.
class Image : public ComponentOf<Image>, public Drawable, public RaycastTarget {
public:
    Image() = default;
    explicit Image(std::string spriteName) : sprite(std::move(spriteName)) {}

    std::string sprite;  // "<atlas>/<sprite>"
    Color color;         // tint, alpha included
    bool preserveAspect = false;  // fit the picture inside the rectangle, centred
    bool raycastTarget = true;
    float borderScale = 1.0f;     // canvas units per border pixel of a sliced sprite

    // Sizes the rectangle to the sprite's pixels (one canvas unit each).
    void SetNativeSize();
    // The part of the layout rectangle the picture covers (less than all of it with
    // preserveAspect).
    static RectF Fitted(const RectF& rect, Vec2 pictureSize);

    DrawSpace Space() const override { return DrawSpace::Canvas; }
    void Draw(const DrawContext& context) override;
    bool IsRaycastTarget() const override { return raycastTarget; }

    void Read(const nlohmann::json& fields, JsonReader& reader);
};

}  // namespace korvane
