#include "engine/render/camera2d.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/json_reader.h"
#include "engine/render/canvas_mapping.h"

namespace korvane {

WorldMapping Camera2D::Mapping(int targetWidth, int targetHeight) const {
    return Mapping(Object().WorldPosition(), orthographicSize, targetWidth, targetHeight);
}

WorldMapping Camera2D::Mapping(Vec2 centre, float orthographicSize, int targetWidth, int targetHeight) {
    WorldMapping mapping;
    const float size = orthographicSize > 0.0f ? orthographicSize : kDefaultSize;
    // Fitted as the canvas is: a wider target shows more at the sides, a narrower one keeps
    // the canvas's width and shows more above and below.
    const float h = static_cast<float>(targetHeight), w = static_cast<float>(targetWidth);
    mapping.scale = std::min(h, w * kCanvasHeight / kCanvasWidth) / (2.0f * size);
    mapping.origin = {static_cast<float>(targetWidth) * 0.5f - centre.x * mapping.scale,
                      static_cast<float>(targetHeight) * 0.5f + centre.y * mapping.scale};
    return mapping;
}

void Camera2D::Read(const nlohmann::json& fields, JsonReader& reader) {
    reader.Read(fields, "orthographicSize", orthographicSize);
}

}  // namespace korvane
