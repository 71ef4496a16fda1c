#pragma once

#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/component.h"
#include "engine/render/drawable.h"

namespace korvane {

class JsonReader;

// A polyline through points given in the object's local space (lightning, aim lines).
class LineRenderer : public ComponentOf<LineRenderer>, public Drawable {
public:
    std::vector<Vec2> points;
    float width = 2.0f;  // target pixels
    Color color;
    bool loop = false;   // joins the last point back to the first
    int sortingLayer = 0;
    int sortingOrder = 0;

    DrawSpace Space() const override { return DrawSpace::World; }
    int SortingLayer() const override { return sortingLayer; }
    int SortingOrder() const override { return sortingOrder; }
    void Draw(const DrawContext& context) override;

    void Read(const nlohmann::json& fields, JsonReader& reader);

private:
    std::vector<Vec2> target_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace korvane
