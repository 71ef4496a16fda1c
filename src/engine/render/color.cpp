/*
 * Parses hex colour text, writing the result only once every digit has proved valid.
 */
#include "engine/render/color.h"

#include <cstring>

namespace korvane {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

bool Color::Parse(const char* text, Color& out) {
    if (!text || text[0] != '#') return false;
    const std::size_t length = std::strlen(text + 1);
    if (length != 6 && length != 8) return false;
    // Alpha starts at 255, so six digits give an opaque colour.
    std::uint8_t parts[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < length / 2; ++i) {
        const int high = HexDigit(text[1 + 2 * i]), low = HexDigit(text[2 + 2 * i]);
        if (high < 0 || low < 0) return false;
        // Two digits make one byte: "3a" gives 3 * 16 + 10 = 58.
        parts[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    out = {parts[0], parts[1], parts[2], parts[3]};
    return true;
}

}  // namespace korvane
