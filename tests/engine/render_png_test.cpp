#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <libdeflate.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/png_reader.h"
#include "engine/render/png_writer.h"
#include "temp_dir.h"

namespace korvane {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A picture of scattered values, alpha included, with runs of equal neighbours now and
// then (where the filters' predictors tie).
SurfacePtr Pattern(int w, int h) {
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
Bytes PixelsOf(const SDL_Surface& surface) {
    EXPECT_EQ(surface.format->format, SDL_PIXELFORMAT_RGBA32);
    Bytes pixels;
    for (int y = 0; y < surface.h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(surface.pixels) + y * surface.pitch;
        pixels.insert(pixels.end(), row, row + surface.w * 4);
    }
    return pixels;
}

// What SDL_image reads from the bytes, as RGBA32 pixels.
Bytes SdlImagePixels(const Bytes& png) {
    SurfacePtr loaded(IMG_Load_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1));
    if (!loaded) return {};
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    return PixelsOf(*rgba);
}

void PutBig32(Bytes& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void PutChunk(Bytes& out, const char* type, const Bytes& data) {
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
HandPng Filtered(const SDL_Surface& picture, const std::vector<int>& filters) {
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

TEST(Png, WrittenPicturesReadBackPixelForPixel) {
    const struct {
        int w, h;
    } sizes[] = {{1, 1}, {3, 2}, {7, 5}, {64, 1}, {1, 64}, {300, 17}};
    for (const auto size : sizes) {
        for (const PngCompression compression : {PngCompression::Fast, PngCompression::Small}) {
            const SurfacePtr drawn = Pattern(size.w, size.h);
            std::string why;
            const Bytes png = EncodePng(*drawn, compression, why);
            ASSERT_FALSE(png.empty()) << why;
            const Picture read = DecodePng(png, why);
            ASSERT_TRUE(read) << size.w << "x" << size.h << ": " << why;
            EXPECT_EQ(read.surface->w, size.w);
            EXPECT_EQ(read.surface->h, size.h);
            EXPECT_EQ(PixelsOf(*read.surface), PixelsOf(*drawn)) << size.w << "x" << size.h;
            EXPECT_EQ(SdlImagePixels(png), PixelsOf(*drawn)) << "other readers read the same";
        }
    }
}

TEST(Png, EveryRowFilterReadsAsSdlImageReadsIt) {
    const SurfacePtr picture = Pattern(31, 40);
    const std::vector<std::vector<int>> filterings = {{0}, {1}, {2}, {3}, {4}, {4, 3, 2, 1, 0}, {2, 4, 1, 3}};
    for (const auto& filters : filterings) {
        for (const int idatChunks : {1, 2, 5}) {
            HandPng hand = Filtered(*picture, filters);
            hand.idatChunks = idatChunks;
            const Bytes png = hand.Build();
            std::string why;
            const Picture read = DecodePng(png, why);
            ASSERT_TRUE(read) << why;
            EXPECT_EQ(PixelsOf(*read.surface), PixelsOf(*picture)) << "filters from " << filters[0];
            EXPECT_EQ(PixelsOf(*read.surface), SdlImagePixels(png)) << "filters from " << filters[0];
        }
    }
}

TEST(Png, OtherKindsOfPictureAreLeftToSdlImage) {
    const SurfacePtr picture = Pattern(5, 4);
    const struct {
        const char* kind;
        Uint32 format;
    } kinds[] = {{"RGB", SDL_PIXELFORMAT_RGB24}, {"palette", SDL_PIXELFORMAT_INDEX8}};
    for (const auto& kind : kinds) {
        SurfacePtr other(SDL_ConvertSurfaceFormat(picture.get(), kind.format, 0));
        ASSERT_TRUE(other) << kind.kind << ": " << SDL_GetError();
        TempDir dir("png");
        ASSERT_EQ(IMG_SavePNG(other.get(), (dir / "other.png").c_str()), 0) << IMG_GetError();
        std::string why;
        const Picture read = ReadPng(dir / "other.png", why);
        ASSERT_TRUE(read) << kind.kind << ": " << why;
        SurfacePtr rgba(SDL_ConvertSurfaceFormat(read.surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
        SurfacePtr expected(SDL_ConvertSurfaceFormat(other.get(), SDL_PIXELFORMAT_RGBA32, 0));
        EXPECT_EQ(PixelsOf(*rgba), PixelsOf(*expected)) << kind.kind;
    }
}

TEST(Png, BrokenFilesAreRefusedWithTheReason) {
    const SurfacePtr picture = Pattern(6, 5);
    const Bytes good = Filtered(*picture, {0, 1, 2, 3, 4}).Build();
    const auto spoiled = [&](auto change) {
        HandPng hand = Filtered(*picture, {0, 1, 2, 3, 4});
        change(hand);
        return hand.Build();
    };
    Bytes badSum = good;
    badSum[good.size() - 20] ^= 0x40;  // inside the image data
    Bytes badFilter = spoiled([](HandPng& p) { p.filtered[0] = 5; });
    Bytes unknownCritical;
    PutChunk(unknownCritical, "ABCD", {1, 2, 3});
    Bytes secondHeader;
    PutChunk(secondHeader, "IHDR", Bytes(13, 0));
    const struct {
        const char* what;
        Bytes png;
        const char* reason;
    } cases[] = {
        {"cut in the image data", Bytes(good.begin(), good.end() - 30), "ends in the middle of a chunk"},
        {"cut after a chunk", Bytes(good.begin(), good.end() - 12), "ends before its IEND"},
        {"no end", spoiled([](HandPng& p) { p.end = false; }), "ends before its IEND"},
        {"a damaged check sum", badSum, "check sum"},
        {"rows missing", spoiled([](HandPng& p) { p.height = 6; }), "fewer pixels"},
        {"rows too many", spoiled([](HandPng& p) { p.height = 4; }), "more pixels"},
        {"an unknown row filter", badFilter, "unknown filter 5"},
        {"no image data", spoiled([](HandPng& p) { p.idatChunks = 0; }), "IDAT"},
        {"no width", spoiled([](HandPng& p) { p.width = 0; }), "empty or too large"},
        {"too many pixels", spoiled([](HandPng& p) { p.width = p.height = 100000; }), "empty or too large"},
        {"a large picture from a few bytes", spoiled([](HandPng& p) { p.width = p.height = 4000; }), "too short"},
        {"an unknown critical chunk", spoiled([&](HandPng& p) { p.extraChunk = unknownCritical; }), "ABCD"},
        {"a second header", spoiled([&](HandPng& p) { p.extraChunk = secondHeader; }), "second IHDR"},
        {"not a picture", Bytes{'h', 'e', 'l', 'l', 'o'}, ""},
        {"nothing", Bytes{}, ""},
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_FALSE(DecodePng(c.png, why)) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.what << ": " << why;
    }
    std::string why;
    EXPECT_TRUE(DecodePng(good, why)) << "the unspoiled file reads: " << why;
}

TEST(Png, WritingFailsWithTheReason) {
    const SurfacePtr picture = Pattern(4, 4);
    TempDir dir("png");
    std::string why;
    EXPECT_FALSE(WritePng(*picture, dir / "no-such-folder" / "shot.png", PngCompression::Fast, why));
    EXPECT_NE(why.find("no-such-folder"), std::string::npos) << why;
    EXPECT_TRUE(WritePng(*picture, dir / "shot.png", PngCompression::Fast, why)) << why;
    const Picture read = ReadPng(dir / "shot.png", why);
    ASSERT_TRUE(read) << why;
    EXPECT_EQ(PixelsOf(*read.surface), PixelsOf(*picture));
    EXPECT_FALSE(ReadPng(dir / "missing.png", why));
    EXPECT_FALSE(why.empty());
}

TEST(Png, SurfacesOfOtherFormatsAreWrittenAsRgba) {
    const SurfacePtr picture = Pattern(5, 3);
    SurfacePtr argb(SDL_ConvertSurfaceFormat(picture.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    std::string why;
    const Picture read = DecodePng(EncodePng(*argb, PngCompression::Fast, why), why);
    ASSERT_TRUE(read) << why;
    EXPECT_EQ(PixelsOf(*read.surface), PixelsOf(*picture));
}

}  // namespace
}  // namespace korvane
