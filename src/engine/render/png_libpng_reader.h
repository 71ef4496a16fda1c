#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "engine/render/picture.h"

namespace korvane {

// Any kind of PNG (palette, grey, RGB, 16-bit, interlaced...) decoded with libpng into an
// RGBA32 picture; colours given in another gamma are brought to sRGB. Nothing, and why, when
// the bytes are not a PNG that can be used.
Picture DecodePngWithLibpng(std::span<const std::uint8_t> bytes, std::string& why);

}  // namespace korvane
