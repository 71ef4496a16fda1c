#pragma once

#include <memory>
#include <string>

struct SDL_Surface;

namespace atlas {

struct SurfaceFree {
    void operator()(SDL_Surface* s) const;
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// A PNG as 32-bit RGBA; null and a reason on failure.
Surface LoadRgba(const std::string& file, std::string& why);

// A cleared RGBA sheet.
Surface NewSheet(int w, int h, std::string& why);

// Copies picture into sheet at x, y and repeats its edge pixels `extrude` pixels outward.
void Blit(const SDL_Surface& picture, SDL_Surface& sheet, int x, int y, int extrude);

bool SavePng(SDL_Surface& sheet, const std::string& file, std::string& why);

}  // namespace atlas
