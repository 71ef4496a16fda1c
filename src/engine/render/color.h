#pragma once

#include <cstdint>

namespace korvane {

// An 8-bit RGBA colour; white is "no tint".
struct Color {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    constexpr bool operator==(const Color&) const = default;
    constexpr Color WithAlpha(float alpha) const {
        const float clamped = alpha < 0.0f ? 0.0f : alpha > 1.0f ? 1.0f : alpha;
        return {r, g, b, static_cast<std::uint8_t>(clamped * 255.0f + 0.5f)};
    }
    constexpr float Alpha() const { return static_cast<float>(a) / 255.0f; }
    // Component-wise product, as tints combine.
    constexpr Color operator*(Color o) const {
        return {static_cast<std::uint8_t>(r * o.r / 255), static_cast<std::uint8_t>(g * o.g / 255),
                static_cast<std::uint8_t>(b * o.b / 255), static_cast<std::uint8_t>(a * o.a / 255)};
    }
    // Straight blend, t from 0 (a) to 1 (b).
    static constexpr Color Lerp(Color a, Color b, float t) {
        const float u = t < 0.0f ? 0.0f : t > 1.0f ? 1.0f : t;
        const auto mix = [u](std::uint8_t x, std::uint8_t y) {
            const float from = static_cast<float>(x), to = static_cast<float>(y);
            return static_cast<std::uint8_t>(from + (to - from) * u + 0.5f);
        };
        return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), mix(a.a, b.a)};
    }
    static constexpr Color White() { return {255, 255, 255, 255}; }
    static constexpr Color Black() { return {0, 0, 0, 255}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    // 0xRRGGBB or 0xRRGGBBAA written as a text "#3a7bd5" / "#3a7bd5cc"; nothing if malformed.
    static bool Parse(const char* text, Color& out);
};

}  // namespace korvane
