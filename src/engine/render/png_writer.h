#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct SDL_Surface;

namespace korvane {

// Fast: screenshots and pictures written while the game runs. Small: cooked atlases,
// written once at build time and read at every start.
enum class PngCompression { Fast, Small };

// The surface as an 8-bit RGBA PNG with unfiltered rows, which DecodePng reads in one pass.
// Empty, with why, when the surface cannot be converted.
std::vector<std::uint8_t> EncodePng(const SDL_Surface& surface, PngCompression compression, std::string& why);
// False, with why, when nothing or only part of the file could be written.
bool WritePng(const SDL_Surface& surface, const std::filesystem::path& file, PngCompression compression,
              std::string& why);

}  // namespace korvane
