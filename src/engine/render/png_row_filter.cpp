/*
 * Rebuilds a row by adding to each filtered byte a prediction from bytes already undone: one pixel
 * to the left, above, or above and left. The left neighbour is read back from out, so bytes are
 * made from left to right. The casts keep each sum modulo 256.
 */
#include "engine/render/png_row_filter.h"

#include <cstdlib>
#include <cstring>

namespace korvane {
namespace {

constexpr std::uint32_t kRgbaPixelBytes = 4;

}  // namespace

bool UnfilterPngRow(std::uint8_t filter, const std::uint8_t* in, std::uint8_t* out, const std::uint8_t* up,
                    std::uint32_t rowBytes, std::uint32_t y, std::string& why) {
    const auto above = [up](std::uint32_t i) -> int { return up ? up[i] : 0; };
    // The first pixel has no left neighbour and takes 0.
    const auto left = [out](std::uint32_t i) -> int { return i >= kRgbaPixelBytes ? out[i - kRgbaPixelBytes] : 0; };
    switch (filter) {
        case 0:
            // The ranges may overlap, which memcpy does not allow.
            if (out != in) std::memmove(out, in, rowBytes);
            return true;
        case 1:
            for (std::uint32_t i = 0; i < rowBytes; ++i) out[i] = static_cast<std::uint8_t>(in[i] + left(i));
            return true;
        case 2:
            for (std::uint32_t i = 0; i < rowBytes; ++i) out[i] = static_cast<std::uint8_t>(in[i] + above(i));
            return true;
        case 3:
            // The sum is an int, so 255 + 255 keeps its carry and halves to 255.
            for (std::uint32_t i = 0; i < rowBytes; ++i)
                out[i] = static_cast<std::uint8_t>(in[i] + ((left(i) + above(i)) >> 1));
            return true;
        case 4:
            for (std::uint32_t i = 0; i < rowBytes; ++i) {
                const int a = left(i), b = above(i), c = up && i >= kRgbaPixelBytes ? up[i - kRgbaPixelBytes] : 0;
                // The neighbour closest to a + b - c wins, ties going to a, then b. With a 10, b
                // 20 and c 12, p is 18 and the distances are 8, 2 and 6, so 20 is added.
                const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
                const int predicted = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
                out[i] = static_cast<std::uint8_t>(in[i] + predicted);
            }
            return true;
        default:
            why = "row " + std::to_string(y) + " has unknown filter " + std::to_string(filter);
            return false;
    }
}

}  // namespace korvane
