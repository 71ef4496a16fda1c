#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "engine/render/picture.h"

namespace korvane {

// No PNG file read is larger.
inline constexpr std::uintmax_t kMaxPngFileBytes = 64u << 20;

// 8-bit RGBA pictures without interlacing (what the atlas packer writes) are decoded in one
// pass: the chunks checked, the image data inflated with libdeflate, the rows unfiltered
// in place. Other kinds of PNG go to libpng (DecodePngWithLibpng). Nothing, and why, when
// the bytes are not a PNG that can be used.
Picture DecodePng(std::span<const std::uint8_t> bytes, std::string& why);
Picture ReadPng(const std::filesystem::path& file, std::string& why);
// The bytes of a PNG file, for another decoder; false, and why, when it cannot be read or is
// too large.
bool ReadPngFile(const std::filesystem::path& file, std::vector<std::uint8_t>& bytes, std::string& why);

}  // namespace korvane
