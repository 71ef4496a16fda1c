/*
 * Measures PNG pictures for tests by decoding them to four bytes per pixel and counting pixels.
 * One function compares two pictures with a tolerance, the other looks for an exact colour inside
 * an area. Both give nothing when their input does not fit, so a caller can tell that from a share
 * of 0.
 */
#include "picture_compare.h"

#include <cstdlib>
#include <string>

#include "engine/render/png_reader.h"

namespace korvane {
namespace {

// The picture as RGBA32; nothing when the file cannot be read (the callers need no reason).
Picture LoadRgba(const std::filesystem::path& file) {
    std::string why;
    return ReadPng(file, why);
}

}  // namespace

std::optional<double> DifferentShare(const std::filesystem::path& drawn, const std::filesystem::path& approved) {
    const Picture drawnPicture = LoadRgba(drawn);
    const Picture approvedPicture = LoadRgba(approved);
    if (!drawnPicture || !approvedPicture) return std::nullopt;
    const SDL_Surface* a = drawnPicture.surface.get();
    const SDL_Surface* b = approvedPicture.surface.get();
    if (a->w != b->w || a->h != b->h) return std::nullopt;
    int different = 0;
    for (int y = 0; y < a->h; ++y) {
        // Rows are found by pitch, since a surface may pad a row beyond w * 4 bytes.
        const auto* rowA = static_cast<const Uint8*>(a->pixels) + y * a->pitch;
        const auto* rowB = static_cast<const Uint8*>(b->pixels) + y * b->pitch;
        for (int x = 0; x < a->w * 4; x += 4) {
            bool same = true;
            // Alpha is not compared. A channel may be off by 24: 100 against 124 is the same, 100
            // against 125 differs.
            for (int c = 0; c < 3; ++c) same = same && std::abs(rowA[x + c] - rowB[x + c]) <= 24;
            different += same ? 0 : 1;
        }
    }
    return static_cast<double>(different) / (a->w * a->h);
}

std::optional<double> ShareOfColour(const std::filesystem::path& picture, const PixelArea& area, std::uint8_t r,
                                    std::uint8_t g, std::uint8_t b) {
    const Picture read = LoadRgba(picture);
    const SDL_Surface* surface = read.surface.get();
    // Refusing an empty area also keeps the division at the end from dividing by zero.
    if (!surface || area.w <= 0 || area.h <= 0 || area.x < 0 || area.y < 0 || area.x + area.w > surface->w ||
        area.y + area.h > surface->h)
        return std::nullopt;
    int matching = 0;
    for (int y = area.y; y < area.y + area.h; ++y) {
        const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        for (int x = area.x; x < area.x + area.w; ++x)
            matching += row[x * 4] == r && row[x * 4 + 1] == g && row[x * 4 + 2] == b ? 1 : 0;
    }
    return static_cast<double>(matching) / (area.w * area.h);
}

}  // namespace korvane
