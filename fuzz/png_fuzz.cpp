// A picture file as atlases are read (engine/render/png_reader, png_strip_reader): decoded
// whole, then every pixel of what it gave read; and decoded a few rows at a time, as large
// pages are.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/png_reader.h"
#include "engine/render/png_strip_reader.h"
#include "fuzz_support.h"

using namespace korvane;

namespace {

unsigned SumOfWhole(const std::uint8_t* data, std::size_t size) {
    std::string why;
    const Picture picture = DecodePng({data, size}, why);
    if (!picture) return 0;
    const SDL_Surface& surface = *picture.surface;
    unsigned sum = 0;
    for (int y = 0; y < surface.h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(surface.pixels) + y * surface.pitch;
        for (int x = 0; x < surface.w * surface.format->BytesPerPixel; ++x) sum += row[x];
    }
    return sum;
}

unsigned SumOfStrips(const std::uint8_t* data, std::size_t size) {
    constexpr std::uint32_t kRows = 7;
    PngStripReader reader;
    std::string why;
    if (!reader.Open({data, size}, why)) return 0;
    std::vector<std::uint8_t> strip(std::size_t{reader.Header().RowBytes()} * kRows);
    unsigned sum = 0;
    while (reader.RowsLeft() > 0) {
        const std::uint32_t rows = std::min(kRows, reader.RowsLeft());
        if (!reader.Read(strip.data(), reader.Header().RowBytes(), kRows, why)) return 0;
        for (std::size_t i = 0; i < std::size_t{reader.Header().RowBytes()} * rows; ++i) sum += strip[i];
    }
    return sum;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return SumOfWhole(data, size) == 0xffffffffu || SumOfStrips(data, size) == 0xffffffffu ? 1 : 0;
}
