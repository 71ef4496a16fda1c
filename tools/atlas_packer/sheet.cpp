/*
 * Loads PNG pictures as surfaces that free themselves, makes blank sheets, copies pictures into
 * them with a repeated border, and saves the sheets as PNG.
 */
#include "sheet.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include <SDL.h>

#include "engine/render/png_reader.h"
#include "engine/render/png_writer.h"

namespace atlas {

void SurfaceFree::operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }

Surface LoadRgba(const std::string& file, std::string& why) {
    const korvane::Picture picture = korvane::ReadPng(file, why);
    if (!picture) {
        why = file + ": " + why;
        return nullptr;
    }
    // A surface that owns its pixels: the picture's storage is freed with the picture.
    Surface rgba(SDL_DuplicateSurface(picture.surface.get()));
    if (!rgba) {
        why = file + ": " + SDL_GetError();
    }
    return rgba;
}

Surface NewSheet(int w, int h, std::string& why) {
    Surface s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    if (!s) {
        why = SDL_GetError();
        return nullptr;
    }
    // Clears pitch * h bytes, not w * 4 * h, since a row may be padded. Zero in all four channels
    // is transparent.
    SDL_memset(s->pixels, 0, static_cast<std::size_t>(s->pitch) * static_cast<std::size_t>(h));
    return s;
}

// Nothing is clipped: the caller must leave `extrude` pixels free around the picture inside the
// sheet, and both surfaces need 4 bytes a pixel. With a width of 3 and an extrude of 2, dx runs
// from -2 to 4 and sx is 0, 0, 0, 1, 2, 2, 2.
void Blit(const SDL_Surface& picture, SDL_Surface& sheet, int x, int y, int extrude) {
    const auto* src = static_cast<const std::uint8_t*>(picture.pixels);
    auto* dst = static_cast<std::uint8_t*>(sheet.pixels);
    for (int dy = -extrude; dy < picture.h + extrude; ++dy) {
        const int sy = std::clamp(dy, 0, picture.h - 1);
        for (int dx = -extrude; dx < picture.w + extrude; ++dx) {
            const int sx = std::clamp(dx, 0, picture.w - 1);
            std::memcpy(dst + (y + dy) * sheet.pitch + (x + dx) * 4, src + sy * picture.pitch + sx * 4, 4);
        }
    }
}

bool SavePng(SDL_Surface& sheet, const std::string& file, std::string& why) {
    if (korvane::WritePng(sheet, file, korvane::PngCompression::Small, why)) return true;
    why = file + ": " + why;
    return false;
}

}  // namespace atlas
