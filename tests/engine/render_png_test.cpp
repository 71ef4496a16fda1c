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
#include "engine/render/png_strip_reader.h"
#include "engine/render/png_writer.h"
#include "png_samples.h"
#include "temp_dir.h"

namespace korvane {
namespace {

using namespace testing_support;

// What SDL_image reads from the bytes, as RGBA32 pixels.
Bytes SdlImagePixels(const Bytes& png) {
    SurfacePtr loaded(IMG_Load_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1));
    if (!loaded) return {};
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    return PixelsOf(*rgba);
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

// The pixels a strip reader gives, `strip` rows a call into rows with spare bytes after
// them; the rows read before a failure, and why, when one fails.
struct Stripped {
    bool ok = false;
    Bytes pixels;
    std::uint32_t rowsRead = 0;
    std::string why;
};
Stripped ReadInStrips(const Bytes& png, std::uint32_t strip) {
    Stripped result;
    PngStripReader reader;
    if (!reader.Open(png, result.why)) return result;
    const std::size_t rowBytes = reader.Header().RowBytes(), pitch = rowBytes + 12;
    while (reader.RowsLeft() > 0) {
        const std::uint32_t rows = std::min(strip, reader.RowsLeft());
        Bytes rowsRead(pitch * rows);
        if (!reader.Read(rowsRead.data(), pitch, strip, result.why)) {
            std::string again;
            EXPECT_FALSE(reader.Read(rowsRead.data(), pitch, strip, again)) << "nothing is read after a failure";
            return result;
        }
        for (std::uint32_t y = 0; y < rows; ++y)
            result.pixels.insert(result.pixels.end(), rowsRead.begin() + static_cast<long>(y * pitch),
                                 rowsRead.begin() + static_cast<long>(y * pitch + rowBytes));
        result.rowsRead += rows;
    }
    result.ok = true;
    return result;
}

// The PNG with one byte of its (single) IDAT chunk's data flipped, its check sum made good.
Bytes WithImageDataByteFlipped(Bytes png, std::size_t fromEnd) {
    const auto type = std::search(png.begin(), png.end(), std::begin("IDAT"), std::end("IDAT") - 1);
    const std::size_t start = static_cast<std::size_t>(type - png.begin());
    const std::size_t length = (std::size_t{png[start - 4]} << 24) | (std::size_t{png[start - 3]} << 16) |
                               (std::size_t{png[start - 2]} << 8) | png[start - 1];
    png[start + 4 + length - 1 - fromEnd] ^= 0x10;
    const std::uint32_t sum = libdeflate_crc32(0, &png[start], length + 4);
    for (int i = 0; i < 4; ++i) png[start + 4 + length + i] = static_cast<std::uint8_t>(sum >> (24 - 8 * i));
    return png;
}

TEST(PngStrips, EveryStripHeightReadsThePicture) {
    const SurfacePtr picture = Pattern(31, 40);
    for (const auto& filters : std::vector<std::vector<int>>{{0}, {1}, {2}, {3}, {4}, {4, 3, 2, 1, 0}}) {
        for (const int idatChunks : {1, 3}) {
            HandPng hand = Filtered(*picture, filters);
            hand.idatChunks = idatChunks;
            const Bytes png = hand.Build();
            for (const std::uint32_t strip : {1u, 3u, 7u, 40u, 100u}) {
                const Stripped read = ReadInStrips(png, strip);
                ASSERT_TRUE(read.ok) << read.why;
                EXPECT_EQ(read.pixels, PixelsOf(*picture))
                    << "filters from " << filters[0] << ", " << idatChunks << " chunks, strips of " << strip;
            }
        }
    }
}

TEST(PngStrips, DamageIsFoundInTheStripThatHoldsIt) {
    const SurfacePtr picture = Pattern(31, 40);
    const auto spoiled = [&](auto change) {
        HandPng hand = Filtered(*picture, {0, 1, 2, 3, 4});
        change(hand);
        return hand.Build();
    };
    const Bytes good = spoiled([](HandPng&) {});
    const std::size_t packed = good.size() - 8 - 25 - 12 - 12;  // less signature, IHDR, IDAT frame, IEND
    const struct {
        const char* what;
        Bytes png;
        const char* reason;
        std::uint32_t rowsFirst;  // at least this many rows read before the failure
    } cases[] = {
        {"the data cut mid-strip", spoiled([&](HandPng& p) { p.packedBytes = packed / 2; }), "cut off at row", 8},
        {"the data cut before its check", spoiled([&](HandPng& p) { p.packedBytes = packed - 2; }), "cut off", 32},
        {"a damaged data check", WithImageDataByteFlipped(good, 0), "damaged", 32},
        {"an unknown filter in row 21",
         spoiled([](HandPng& p) { p.filtered[21 * (31 * 4 + 1)] = 7; }), "row 21 has unknown filter 7", 16},
        {"rows missing", spoiled([](HandPng& p) { p.height = 41; }), "fewer pixels", 40},
        {"rows too many", spoiled([](HandPng& p) { p.height = 39; }), "more pixels", 32},
    };
    for (const auto& c : cases) {
        const Stripped read = ReadInStrips(c.png, 8);
        EXPECT_FALSE(read.ok) << c.what;
        EXPECT_NE(read.why.find(c.reason), std::string::npos) << c.what << ": " << read.why;
        EXPECT_GE(read.rowsRead, c.rowsFirst) << c.what << ": the strips before the damage are read";
    }
    EXPECT_TRUE(ReadInStrips(good, 8).ok) << "the unspoiled file reads";
}

TEST(PngStrips, OnlyWholePlainRgbaFilesOpen) {
    const SurfacePtr picture = Pattern(6, 5);
    Bytes badSum = Filtered(*picture, {0}).Build();
    badSum[badSum.size() - 20] ^= 0x40;
    HandPng rgb = Filtered(*picture, {0});
    rgb.colorType = 2;
    const struct {
        const char* what;
        Bytes png;
        const char* reason;
    } cases[] = {
        {"a damaged check sum", badSum, "check sum"},
        {"RGB", rgb.Build(), "RGBA"},
        {"nothing", Bytes{}, "RGBA"},
    };
    for (const auto& c : cases) {
        PngStripReader reader;
        std::string why;
        EXPECT_FALSE(reader.Open(c.png, why)) << c.what;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.what << ": " << why;
        std::uint8_t row[6 * 4];
        EXPECT_FALSE(reader.Read(row, sizeof row, 1, why)) << c.what << ": an unopened reader reads nothing";
    }
}

}  // namespace
}  // namespace korvane
