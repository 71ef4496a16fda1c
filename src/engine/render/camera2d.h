#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/component.h"
#include "engine/vec2.h"

namespace korvane {

class JsonReader;

// How world units land on target pixels: y up, the camera's centre at the target's centre.
struct WorldMapping {
    float scale = 100.0f;  // target pixels per unit
    Vec2 origin;           // target pixel of the world's origin

    Vec2 ToTarget(Vec2 world) const { return {origin.x + world.x * scale, origin.y - world.y * scale}; }
    Vec2 ToWorld(Vec2 pixel) const { return {(pixel.x - origin.x) / scale, (origin.y - pixel.y) / scale}; }
};

// An orthographic 2D camera centred on its object: orthographicSize is half the visible
// height in world units on a 16:9 target; a wider target sees more at the sides, a
// narrower one as much across as 16:9 does and more above and below.
class Camera2D : public ComponentOf<Camera2D> {
public:
    static constexpr float kDefaultSize = 5.4f;

    float orthographicSize = kDefaultSize;

    WorldMapping Mapping(int targetWidth, int targetHeight) const;
    static WorldMapping Mapping(Vec2 centre, float orthographicSize, int targetWidth, int targetHeight);

    void Read(const nlohmann::json& fields, JsonReader& reader);
};

}  // namespace korvane
