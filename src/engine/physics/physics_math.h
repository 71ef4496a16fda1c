#pragma once

#include <cmath>

#include <box2d/b2_math.h>

#include "engine/game_object.h"
#include "engine/vec2.h"

namespace korvane {

// Box2D counts angles in radians, the engine in degrees.
constexpr float kRadiansPerDegree = 3.14159265358979f / 180.0f;

inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

// Box2D asserts on placements it cannot hold (infinite, not a number) and loses its
// footing far from the scale it is tuned for (shapes of 0.1 to 10 units, a world of a
// few hundred). Placements and shapes beyond these limits never reach it.
constexpr float kMaxPhysicsCoordinate = 1.0e4f;
constexpr float kMaxShapeExtent = 1.0e3f;
constexpr float kMaxGravityScale = 1.0e3f;
constexpr float kMaxDensity = 1.0e6f;
// Units per second; Box2D moves a body at most 2 units a step anyway.
constexpr float kMaxSpeed = 1.0e4f;
// Degrees per second; Box2D turns a body at most a quarter turn a step anyway.
constexpr float kMaxTurnRate = 1.0e6f;

inline bool WithinPhysics(float value, float limit) { return std::isfinite(value) && std::fabs(value) <= limit; }
inline bool WithinPhysics(Vec2 v, float limit) { return WithinPhysics(v.x, limit) && WithinPhysics(v.y, limit); }

// Where a body stands: world position and counter-clockwise rotation in degrees.
struct BodyPose {
    Vec2 position;
    float rotation = 0.0f;

    static BodyPose Of(const GameObject& object) { return {object.WorldPosition(), object.WorldRotation()}; }
    bool operator==(const BodyPose&) const = default;
    bool Usable() const { return WithinPhysics(position, kMaxPhysicsCoordinate) && std::isfinite(rotation); }
};

}  // namespace korvane
