/*
 * Holds the PNG reading and writing against drawn patterns, against files built by hand, and
 * against libpng as a second opinion. Hand-built files start as a description of the picture that
 * a test may spoil before building its bytes, so a case can be wrong in one place and right
 * elsewhere. Whole-file decoding comes first and strip reading last; both must give the same RGBA
 * pixels and refuse damaged files.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <libdeflate.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/render/png_libpng_reader.h"
#include "engine/render/png_reader.h"
#include "engine/render/png_strip_reader.h"
#include "engine/render/png_writer.h"
#include "png_samples.h"
#include "temp_dir.h"

namespace korvane {
namespace {

using namespace testing_support;

// What libpng reads from the bytes, as RGBA32 pixels.
Bytes LibpngPixels(const Bytes& png) {
    std::string why;
    const Picture read = DecodePngWithLibpng(png, why);
    // Gives no bytes when libpng refuses the file, which cannot equal the pixels of a real
    // picture, so a caller's comparison fails.
    return read ? PixelsOf(*read.surface) : Bytes{};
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
            // The reader alone could share a mistake with the writer; libpng reading the same
            // pixels rules that out.
            EXPECT_EQ(LibpngPixels(png), PixelsOf(*drawn)) << "other readers read the same";
        }
    }
}

TEST(Png, EveryRowFilterReadsAsLibpngReadsIt) {
    const SurfacePtr picture = Pattern(31, 40);
    // PNG's filters are 0 none, 1 left, 2 up, 3 average and 4 Paeth. The last three work from the
    // row above after it has been unfiltered, so the mixed lists check a change of filter between
    // neighbouring rows.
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
            EXPECT_EQ(PixelsOf(*read.surface), LibpngPixels(png)) << "filters from " << filters[0];
        }
    }
}

// A spoiled file, and words its refusal must give.
struct BrokenPng {
    const char* what;
    Bytes png;
    const char* reason;
};

void ExpectRefused(std::span<const BrokenPng> cases) {
    for (const BrokenPng& c : cases) {
        // Fresh for each case, so a reason left from the last refusal cannot pass for this one.
        std::string why;
        EXPECT_FALSE(DecodePng(c.png, why)) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.what << ": " << why;
    }
}

using Rgba = std::array<std::uint8_t, 4>;
using Samples = std::function<std::vector<unsigned>(std::uint32_t x, std::uint32_t y)>;

// A scattered byte for each pixel and channel.
std::uint8_t Scatter(std::uint32_t x, std::uint32_t y, unsigned channel) {
    // Just the low byte is kept. For x 1, y 2, channel 0: (37 + 202) * 7 = 1673, which is 137
    // modulo 256. Tests take both a pixel's samples and its expected colour from here, so the two
    // agree without a table.
    return static_cast<std::uint8_t>((x * 37u + y * 101u + channel * 59u) * 7u);
}

// The alphas include 0, 255 and values between, so a reader that ignores tRNS, or treats it as on
// or off, gives wrong pixels.
const Rgba kPalette[] = {{200, 10, 30, 255}, {0, 120, 240, 128}, {90, 90, 90, 0}, {255, 255, 0, 17}, {5, 250, 5, 255}};

// The PLTE chunk of the palette's first `size` colours, and its tRNS chunk when `alpha`.
Bytes PaletteChunks(std::size_t size, bool alpha) {
    Bytes colours, alphas;
    for (std::size_t i = 0; i < size; ++i) {
        colours.insert(colours.end(), kPalette[i].begin(), kPalette[i].begin() + 3);
        alphas.push_back(kPalette[i][3]);
    }
    Bytes chunks;
    PutChunk(chunks, "PLTE", colours);
    if (alpha) PutChunk(chunks, "tRNS", alphas);
    return chunks;
}

TEST(Png, OtherKindsOfPictureReadAsRgba) {
    // 11x9: Adam7 passes only partly filled, rows that end inside a byte.
    constexpr std::uint32_t kWidth = 11, kHeight = 9;
    const auto index = [](std::uint32_t x, std::uint32_t y, unsigned colours) { return (x + 2 * y + x * y) % colours; };
    const Rgba kKey = {10, 20, 30, 0};
    Bytes keyChunk;
    // For RGB pictures tRNS names one colour as three 16-bit numbers, high byte first, hence the
    // zero before each 8-bit value. Pixels of that colour read with alpha 0.
    PutChunk(keyChunk, "tRNS", {0, kKey[0], 0, kKey[1], 0, kKey[2]});
    const auto isKey = [](std::uint32_t x, std::uint32_t y) { return (x + y) % 3 == 0; };
    const Samples rgba = [](std::uint32_t x, std::uint32_t y) {
        return std::vector<unsigned>{Scatter(x, y, 0), Scatter(x, y, 1), Scatter(x, y, 2), Scatter(x, y, 3)};
    };
    const auto rgbaColour = [](std::uint32_t x, std::uint32_t y) {
        return Rgba{Scatter(x, y, 0), Scatter(x, y, 1), Scatter(x, y, 2), Scatter(x, y, 3)};
    };
    const auto paletteColour = [&](std::uint32_t x, std::uint32_t y) { return kPalette[index(x, y, 5)]; };
    const Samples paletteIndex = [&](std::uint32_t x, std::uint32_t y) { return std::vector<unsigned>{index(x, y, 5)}; };
    // For each kind, samples gives the raw numbers stored in the file, in that kind's depth, and
    // colour gives the RGBA the reader must make of them. A new kind needs both.
    const struct {
        const char* kind;
        std::uint8_t colorType, depth;
        bool interlaced;
        Bytes chunks;
        Samples samples;
        std::function<Rgba(std::uint32_t x, std::uint32_t y)> colour;
    } kinds[] = {
        {"palette with transparency", 3, 8, false, PaletteChunks(5, true), paletteIndex, paletteColour},
        {"interlaced palette", 3, 8, true, PaletteChunks(5, true), paletteIndex, paletteColour},
        {"2-bit palette without transparency", 3, 2, false, PaletteChunks(4, false),
         [&](std::uint32_t x, std::uint32_t y) { return std::vector<unsigned>{index(x, y, 4)}; },
         [&](std::uint32_t x, std::uint32_t y) {
             const Rgba c = kPalette[index(x, y, 4)];
             return Rgba{c[0], c[1], c[2], 255};
         }},
        {"grey", 0, 8, false, {}, [](std::uint32_t x, std::uint32_t y) { return std::vector<unsigned>{Scatter(x, y, 0)}; },
         [](std::uint32_t x, std::uint32_t y) {
             const std::uint8_t v = Scatter(x, y, 0);
             return Rgba{v, v, v, 255};
         }},
        {"1-bit grey", 0, 1, false, {}, [](std::uint32_t x, std::uint32_t y) { return std::vector<unsigned>{(x + y) % 2}; },
         [](std::uint32_t x, std::uint32_t y) {
             // A 1-bit sample is 0 or 1, which must stretch to the full 0 to 255.
             const std::uint8_t v = (x + y) % 2 ? 255 : 0;
             return Rgba{v, v, v, 255};
         }},
        {"grey and alpha", 4, 8, false, {},
         [](std::uint32_t x, std::uint32_t y) { return std::vector<unsigned>{Scatter(x, y, 0), Scatter(x, y, 3)}; },
         [](std::uint32_t x, std::uint32_t y) {
             const std::uint8_t v = Scatter(x, y, 0);
             return Rgba{v, v, v, Scatter(x, y, 3)};
         }},
        {"RGB without alpha", 2, 8, false, {},
         [](std::uint32_t x, std::uint32_t y) {
             return std::vector<unsigned>{Scatter(x, y, 0), Scatter(x, y, 1), Scatter(x, y, 2)};
         },
         [](std::uint32_t x, std::uint32_t y) { return Rgba{Scatter(x, y, 0), Scatter(x, y, 1), Scatter(x, y, 2), 255}; }},
        {"RGB with a transparent colour", 2, 8, false, keyChunk,
         [&](std::uint32_t x, std::uint32_t y) {
             // Red is fixed at 200 for the other pixels while the key's is 10, so none of them can
             // match the transparent colour by accident.
             return isKey(x, y) ? std::vector<unsigned>{kKey[0], kKey[1], kKey[2]}
                                : std::vector<unsigned>{200, Scatter(x, y, 1), Scatter(x, y, 2)};
         },
         [&](std::uint32_t x, std::uint32_t y) { return isKey(x, y) ? kKey : Rgba{200, Scatter(x, y, 1), Scatter(x, y, 2), 255}; }},
        {"16-bit RGBA", 6, 16, false, {},
         [](std::uint32_t x, std::uint32_t y) {
             // Times 257 repeats a byte in both halves of 16 bits: 0xAB becomes 0xABAB. Cutting or
             // rounding back to 8 bits then gives the same byte.
             return std::vector<unsigned>{Scatter(x, y, 0) * 257u, Scatter(x, y, 1) * 257u, Scatter(x, y, 2) * 257u,
                                          Scatter(x, y, 3) * 257u};
         },
         rgbaColour},
        {"interlaced RGBA", 6, 8, true, {}, rgba, rgbaColour},
    };
    for (const auto& kind : kinds) {
        HandPng hand = FromSamples(kWidth, kHeight, kind.colorType, kind.depth, kind.interlaced, kind.samples);
        hand.extraChunk = kind.chunks;
        std::string why;
        const Picture read = DecodePng(hand.Build(), why);
        ASSERT_TRUE(read) << kind.kind << ": " << why;
        ASSERT_EQ(read.surface->w, static_cast<int>(kWidth)) << kind.kind;
        ASSERT_EQ(read.surface->h, static_cast<int>(kHeight)) << kind.kind;
        Bytes expected;
        for (std::uint32_t y = 0; y < kHeight; ++y)
            for (std::uint32_t x = 0; x < kWidth; ++x) {
                const Rgba c = kind.colour(x, y);
                expected.insert(expected.end(), c.begin(), c.end());
            }
        EXPECT_EQ(PixelsOf(*read.surface), expected) << kind.kind;
    }
}

TEST(Png, BrokenPicturesOfOtherKindsAreRefused) {
    const Samples rgb = [](std::uint32_t x, std::uint32_t y) {
        return std::vector<unsigned>{Scatter(x, y, 0), Scatter(x, y, 1), Scatter(x, y, 2)};
    };
    // The change is made after the samples are laid out for 12x10, so a new height or colour type
    // contradicts the image data, which stays as it was.
    const auto spoiled = [&](bool interlaced, auto change) {
        HandPng hand = FromSamples(12, 10, 2, 8, interlaced, rgb);
        change(hand);
        return hand.Build();
    };
    const auto unchanged = [](HandPng&) {};
    const Bytes good = spoiled(false, unchanged), goodInterlaced = spoiled(true, unchanged);
    Bytes badSum = good;
    // The file ends with the 4 bytes of the IDAT check sum and the 12 of IEND, so 20 from the end
    // is the fourth-last data byte. The flip leaves the chunk's sum stale.
    badSum[good.size() - 20] ^= 0x40;  // inside the image data
    // Only our own reasons are looked for; libpng's words are its own.
    const BrokenPng cases[] = {
        {"cut in the image data", Bytes(good.begin(), good.end() - 30), ""},
        {"interlaced, cut in the image data", Bytes(goodInterlaced.begin(), goodInterlaced.end() - 30), ""},
        {"cut after the header", Bytes(good.begin(), good.begin() + 33), ""},
        {"a damaged check sum", badSum, ""},
        {"rows missing", spoiled(false, [](HandPng& p) { p.height = 14; }), ""},
        {"interlaced rows missing", spoiled(true, [](HandPng& p) { p.height = 14; }), ""},
        {"a palette picture without its palette", spoiled(false, [](HandPng& p) { p.colorType = 3; }), ""},
        {"a depth RGB does not have", spoiled(false, [](HandPng& p) { p.depth = 4; }), ""},
        {"an unknown interlace method", spoiled(false, [](HandPng& p) { p.interlace = 2; }), ""},
        {"a large picture from a few bytes", spoiled(false, [](HandPng& p) { p.width = p.height = 4000; }), "too short"},
        {"a large 1-bit picture from a few bytes",
         spoiled(false, [](HandPng& p) { p.colorType = 0, p.depth = 1, p.width = p.height = 8000; }), "too short"},
        {"too many pixels", spoiled(true, [](HandPng& p) { p.width = p.height = 100000; }), "empty or too large"},
    };
    ExpectRefused(cases);
    std::string why;
    // If these failed, the refusals above would prove nothing about the changes made.
    EXPECT_TRUE(DecodePng(good, why)) << "the unspoiled file reads: " << why;
    EXPECT_TRUE(DecodePng(goodInterlaced, why)) << "the unspoiled interlaced file reads: " << why;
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
    // The first byte of a filtered row is its filter number, and 0 to 4 are defined, so 5 has no
    // meaning.
    Bytes badFilter = spoiled([](HandPng& p) { p.filtered[0] = 5; });
    // A capital first letter marks a chunk as critical: a reader that does not know it has to
    // refuse the file, where a lower-case one could be skipped.
    Bytes unknownCritical;
    PutChunk(unknownCritical, "ABCD", {1, 2, 3});
    Bytes secondHeader;
    PutChunk(secondHeader, "IHDR", Bytes(13, 0));
    // Cutting 30 bytes lands inside the IDAT chunk, past the 12 of IEND and the 4 of its sum;
    // cutting 12 takes off exactly the IEND chunk and leaves whole chunks, so the reasons differ.
    // A height of 6 or 4 is set against the 5 rows stored.
    const BrokenPng cases[] = {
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
    ExpectRefused(cases);
    std::string why;
    EXPECT_TRUE(DecodePng(good, why)) << "the unspoiled file reads: " << why;
}

TEST(Png, WritingFailsWithTheReason) {
    const SurfacePtr picture = Pattern(4, 4);
    TempDir dir("png");
    std::string why;
    // The parent folder is absent; writing must not create it but fail with the path in the
    // reason.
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
    // The same colours in another byte order, so writing the memory as it lies would swap
    // channels.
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
    // The 12 spare bytes make the pitch larger than a row, so a reader that ignores the pitch puts
    // rows out of place.
    const std::size_t rowBytes = reader.Header().RowBytes(), pitch = rowBytes + 12;
    while (reader.RowsLeft() > 0) {
        // Read is asked for a full strip even when fewer rows are left, and the buffer holds just
        // those left: with 40 rows and strips of 7, the last call may write 5.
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
    // The offset of the chunk's type. Its length stands in the 4 bytes before, high byte first,
    // and its data begins 4 bytes after.
    const std::size_t start = static_cast<std::size_t>(type - png.begin());
    const std::size_t length = (std::size_t{png[start - 4]} << 24) | (std::size_t{png[start - 3]} << 16) |
                               (std::size_t{png[start - 2]} << 8) | png[start - 1];
    // With fromEnd 0 this is the last data byte, part of the check sum that ends the zlib stream.
    png[start + 4 + length - 1 - fromEnd] ^= 0x10;
    // The chunk's sum covers type and data, hence length + 4. With it made good, the chunk looks
    // whole and the damage shows only when the data is unpacked.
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
            // 40 rows leave a short last strip at 3 and 7 (1 and 5 rows), none at 1 and 40, and
            // 100 asks for more than there is. With filters 2 to 4 a strip's first row needs the
            // last row of the strip before.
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
    // 8 for the signature, 25 for IHDR (13 of data and 12 of frame), and 12 each for the IDAT
    // frame and IEND, 57 in all. This holds for a file with a single IDAT chunk.
    const std::size_t packed = good.size() - 8 - 25 - 12 - 12;  // less signature, IHDR, IDAT frame, IEND
    // Read 8 rows at a time, the 40 rows make five strips, so 32 means the failure came in the
    // last one. Row 21 lies in rows 16 to 23, so two strips pass first; its filter byte is at 21 *
    // 125, as a row is 31 * 4 bytes and one for the filter. With a height of 41 the 40 stored rows
    // are read before the missing one is noticed.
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
