#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/component.h"
#include "engine/render/drawable.h"

namespace korvane {

class JsonReader;

// A sprite in the world at its object's position, rotation and scale, placed by the
// sprite's pivot and sized by its pixels per unit.
class SpriteRenderer : public ComponentOf<SpriteRenderer>, public Drawable {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(std::string spriteName) : sprite(std::move(spriteName)) {}

    std::string sprite;  // "<atlas>/<sprite>"
    Color color;         // tint, alpha included
    bool flipX = false;
    bool flipY = false;
    int sortingLayer = 0;
    int sortingOrder = 0;

    DrawSpace Space() const override { return DrawSpace::World; }
    int SortingLayer() const override { return sortingLayer; }
    int SortingOrder() const override { return sortingOrder; }
    void Draw(const DrawContext& context) override;

    void Read(const nlohmann::json& fields, JsonReader& reader);
};

}  // namespace korvane
