/*
 * Provides the two-float vector that serves for points, offsets and scales, passed by value, with
 * its arithmetic, length, rotation and blending.
 */
#pragma once

#include <cmath>

namespace korvane {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    // Compares both floats exactly, without a tolerance, so two results that differ only by
    // rounding are unequal.
    constexpr bool operator==(const Vec2&) const = default;

    // Component-wise product, for scales.
    constexpr Vec2 Scaled(Vec2 s) const { return {x * s.x, y * s.y}; }
    float Length() const { return std::sqrt(x * x + y * y); }
    // Counter-clockwise rotation by degrees.
    Vec2 Rotated(float degrees) const {
        // Zero returns the vector unchanged and saves the sine and cosine.
        if (degrees == 0.0f) return *this;
        const float r = degrees * 3.14159265358979f / 180.0f;
        const float c = std::cos(r), s = std::sin(r);
        // With y pointing up, (1, 0) turned by 90 degrees gives about (0, 1).
        return {x * c - y * s, x * s + y * c};
    }

    // t is not clamped: from x 0 to x 10, t = 1.5 gives 15.
    static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
};

inline float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }

}  // namespace korvane
