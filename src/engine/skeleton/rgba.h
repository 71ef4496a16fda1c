/*
 * Converts colours between byte and float channels and mixes them linearly. Mixing does not clamp,
 * so a channel can leave 0..1 until it is converted back.
 */
#pragma once

#include <algorithm>

#include "engine/render/color.h"

namespace korvane {

// A colour with float channels 0..1, so timelines and mixes blend without rounding.
struct Rgba {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

    constexpr bool operator==(const Rgba&) const = default;

    static constexpr Rgba From(Color c) {
        return {static_cast<float>(c.r) / 255.0f, static_cast<float>(c.g) / 255.0f, static_cast<float>(c.b) / 255.0f,
                static_cast<float>(c.a) / 255.0f};
    }
    // Channels are clamped to 0..1 first.
    constexpr Color ToColor() const {
        return {Channel(r), Channel(g), Channel(b), Channel(a)};
    }
    static constexpr Rgba Lerp(const Rgba& from, const Rgba& to, float t) {
        return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                from.a + (to.a - from.a) * t};
    }

private:
    static constexpr std::uint8_t Channel(float v) {
        // The cast drops the fraction, so adding 0.5 rounds to nearest: 0.5 becomes 127.5, then
        // 128. A colour taken through From and back keeps its bytes.
        return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    }
};

}  // namespace korvane
