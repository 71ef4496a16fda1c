// A picture file as atlases are read (engine/render/png_reader): decoded, then every pixel
// of what it gave read.

#include <cstdint>
#include <string>

#include "engine/render/png_reader.h"
#include "fuzz_support.h"

using namespace korvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string why;
    const Picture picture = DecodePng({data, size}, why);
    if (!picture) return 0;
    const SDL_Surface& surface = *picture.surface;
    unsigned sum = 0;
    for (int y = 0; y < surface.h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(surface.pixels) + y * surface.pitch;
        for (int x = 0; x < surface.w * surface.format->BytesPerPixel; ++x) sum += row[x];
    }
    return sum == 0xffffffffu ? 1 : 0;
}
