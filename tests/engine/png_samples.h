#pragma once

// Pictures for the PNG tests: patterns, and PNG files built by hand to be spoiled.

#include <SDL.h>
#include <gtest/gtest.h>
#include <libdeflate.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <vector>

#include "engine/render/surface_ptr.h"

namespace korvane::testing_support {

using Bytes = std::vector<std::uint8_t>;

// A picture of scattered values, alpha included, with runs of equal neighbours now and
// then (where the filters' predictors tie).
inline SurfacePtr Pattern(int w, int h) {
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    std::uint32_t state = 12345;
    for (int y = 0; y < h; ++y) {
        auto* row = static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < w * 4; ++x) {
            state = state * 1664525u + 1013904223u;
            row[x] = (state >> 28) < 3 && x >= 4 ? row[x - 4] : static_cast<std::uint8_t>(state >> 24);
        }
    }
    return surface;
}

// The pixels of an RGBA32 surface, row after row.
inline Bytes PixelsOf(const SDL_Surface& surface) {
    EXPECT_EQ(surface.format->format, SDL_PIXELFORMAT_RGBA32);
    Bytes pixels;
    for (int y = 0; y < surface.h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(surface.pixels) + y * surface.pitch;
        pixels.insert(pixels.end(), row, row + surface.w * 4);
    }
    return pixels;
}

inline void PutBig32(Bytes& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

inline void PutChunk(Bytes& out, const char* type, const Bytes& data) {
    PutBig32(out, static_cast<std::uint32_t>(data.size()));
    Bytes typed(type, type + 4);
    typed.insert(typed.end(), data.begin(), data.end());
    out.insert(out.end(), typed.begin(), typed.end());
    PutBig32(out, libdeflate_crc32(0, typed.data(), typed.size()));
}

// PNG bytes built by hand, each part open to be spoiled by a test.
struct HandPng {
    std::uint32_t width = 0, height = 0;
    std::uint8_t depth = 8, colorType = 6, interlace = 0;
    Bytes filtered;          // rows, each with its filter type first
    int idatChunks = 1;      // the compressed data split over this many chunks; 0: none
    Bytes extraChunk;        // whole chunk bytes put before the image data
    bool end = true;         // an IEND chunk
    std::size_t packedBytes = SIZE_MAX;  // the compressed data cut to this many bytes

    Bytes Build() const {
        Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
        Bytes header;
        PutBig32(header, width);
        PutBig32(header, height);
        header.insert(header.end(), {depth, colorType, 0, 0, interlace});
        PutChunk(out, "IHDR", header);
        out.insert(out.end(), extraChunk.begin(), extraChunk.end());
        libdeflate_compressor* deflater = libdeflate_alloc_compressor(6);
        Bytes packed(libdeflate_zlib_compress_bound(deflater, filtered.size()));
        packed.resize(libdeflate_zlib_compress(deflater, filtered.data(), filtered.size(), packed.data(), packed.size()));
        packed.resize(std::min(packed.size(), packedBytes));
        libdeflate_free_compressor(deflater);
        const std::size_t part = packed.size() / static_cast<std::size_t>(std::max(idatChunks, 1)) + 1;
        for (std::size_t at = 0; idatChunks > 0 && at < packed.size(); at += part)
            PutChunk(out, "IDAT", Bytes(packed.begin() + static_cast<long>(at),
                                        packed.begin() + static_cast<long>(std::min(packed.size(), at + part))));
        if (end) PutChunk(out, "IEND", {});
        return out;
    }
};

// The pattern's rows filtered the way an encoder does, row y with filters[y % size].
inline HandPng Filtered(const SDL_Surface& picture, const std::vector<int>& filters) {
    HandPng png;
    png.width = static_cast<std::uint32_t>(picture.w);
    png.height = static_cast<std::uint32_t>(picture.h);
    const int rowBytes = picture.w * 4;
    const auto at = [&](int x, int y) -> int {
        if (x < 0 || y < 0) return 0;
        return static_cast<const std::uint8_t*>(picture.pixels)[y * picture.pitch + x];
    };
    for (int y = 0; y < picture.h; ++y) {
        const int filter = filters[static_cast<std::size_t>(y) % filters.size()];
        png.filtered.push_back(static_cast<std::uint8_t>(filter));
        for (int x = 0; x < rowBytes; ++x) {
            const int a = at(x - 4, y), b = at(x, y - 1), c = at(x - 4, y - 1);
            const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
            const int predicted[5] = {0, a, b, (a + b) / 2, pa <= pb && pa <= pc ? a : pb <= pc ? b : c};
            png.filtered.push_back(static_cast<std::uint8_t>(at(x, y) - predicted[filter]));
        }
    }
    return png;
}

// The Adam7 passes of an interlaced PNG: the first column and row, then the steps.
struct InterlacePass {
    std::uint32_t x0, y0, dx, dy;
};
inline constexpr InterlacePass kAdam7[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                           {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};

// A PNG of any colour type and depth from each pixel's samples (channel values of `depth`
// bits each), its rows unfiltered, in Adam7 passes when interlaced.
inline HandPng FromSamples(std::uint32_t width, std::uint32_t height, std::uint8_t colorType, std::uint8_t depth,
                           bool interlaced,
                           const std::function<std::vector<unsigned>(std::uint32_t x, std::uint32_t y)>& samples) {
    HandPng png;
    png.width = width;
    png.height = height;
    png.colorType = colorType;
    png.depth = depth;
    png.interlace = interlaced ? 1 : 0;
    const auto putPass = [&](const InterlacePass& pass) {
        if (pass.x0 >= width) return;
        for (std::uint32_t y = pass.y0; y < height; y += pass.dy) {
            png.filtered.push_back(0);
            unsigned bits = 0, used = 0;  // samples smaller than a byte, packed from the top bit
            for (std::uint32_t x = pass.x0; x < width; x += pass.dx) {
                for (const unsigned sample : samples(x, y)) {
                    if (depth == 16) {
                        png.filtered.insert(png.filtered.end(), {static_cast<std::uint8_t>(sample >> 8),
                                                                 static_cast<std::uint8_t>(sample)});
                        continue;
                    }
                    bits = (bits << depth) | sample;
                    used += depth;
                    if (used == 8) {
                        png.filtered.push_back(static_cast<std::uint8_t>(bits));
                        bits = used = 0;
                    }
                }
            }
            if (used > 0) png.filtered.push_back(static_cast<std::uint8_t>(bits << (8 - used)));
        }
    };
    if (interlaced) {
        for (const InterlacePass& pass : kAdam7) putPass(pass);
    } else {
        putPass({0, 0, 1, 1});
    }
    return png;
}

}  // namespace korvane::testing_support
