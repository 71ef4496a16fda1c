#pragma once

#include <box2d/b2_math.h>

#include "engine/game_object.h"
#include "engine/vec2.h"

namespace korvane {

// Box2D counts angles in radians, the engine in degrees.
constexpr float kRadiansPerDegree = 3.14159265358979f / 180.0f;

inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

// Where a body stands: world position and counter-clockwise rotation in degrees.
struct BodyPose {
    Vec2 position;
    float rotation = 0.0f;

    static BodyPose Of(const GameObject& object) { return {object.WorldPosition(), object.WorldRotation()}; }
    bool operator==(const BodyPose&) const = default;
};

}  // namespace korvane
