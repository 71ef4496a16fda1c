#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "engine/render/renderer.h"

namespace korvane {

// Plain RGBA pictures (the atlas packer's pages) with at least this many bytes of pixels are
// decoded a strip of rows at a time, each strip handed to the renderer as it comes, so the
// whole picture never exists outside the renderer; the others are decoded whole.
inline constexpr std::size_t kStripPictureBytes = 1u << 20;
// About the bytes of pixels in one strip.
inline constexpr std::size_t kStripBytes = 256u << 10;

// A PNG file as a new texture of the renderer; 0, and why, when the file is not a picture
// that can be used or the renderer makes no texture of it.
TextureId LoadPngTexture(Renderer& renderer, const std::filesystem::path& file, std::string& why);

}  // namespace korvane
