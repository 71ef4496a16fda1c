#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/render/surface_ptr.h"

namespace korvane {

// A picture read from a PNG, seen by SDL as a surface. Pixels decoded here live in storage
// (the surface only points at them); pictures SDL_image read keep theirs in the surface.
struct Picture {
    std::unique_ptr<std::uint8_t[]> storage;
    SurfacePtr surface;

    explicit operator bool() const { return surface != nullptr; }
};

// No PNG file read is larger.
inline constexpr std::uintmax_t kMaxPngFileBytes = 64u << 20;

// 8-bit RGBA pictures without interlacing (what the atlas packer writes) are decoded in one
// pass: the chunks checked, the image data inflated with libdeflate, the rows unfiltered
// in place; an RGBA32 surface. Other kinds of PNG, and other pictures, go to SDL_image.
// Nothing, and why, when the bytes are not a picture that can be used.
Picture DecodePng(std::span<const std::uint8_t> bytes, std::string& why);
Picture ReadPng(const std::filesystem::path& file, std::string& why);
// The bytes of a PNG file, for another decoder; false, and why, when it cannot be read or is
// too large.
bool ReadPngFile(const std::filesystem::path& file, std::vector<std::uint8_t>& bytes, std::string& why);

}  // namespace korvane
