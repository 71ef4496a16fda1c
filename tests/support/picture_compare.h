#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace korvane {

// The share of pixels (0..1) of two PNG files that differ by more than a small amount in
// any colour channel; nothing when either cannot be read or their sizes differ.
std::optional<double> DifferentShare(const std::filesystem::path& drawn, const std::filesystem::path& approved);

// A rectangle of a picture in pixels, x, y its top-left corner.
struct PixelArea {
    int x, y, w, h;
};
// The share (0..1) of the pixels of an area of a PNG file that have exactly this colour;
// nothing when the file cannot be read or the area leaves the picture.
std::optional<double> ShareOfColour(const std::filesystem::path& picture, const PixelArea& area, std::uint8_t r,
                                    std::uint8_t g, std::uint8_t b);

}  // namespace korvane
