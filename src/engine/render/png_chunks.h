#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace korvane {

// What a PNG's IHDR chunk says.
struct PngHeader {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint8_t depth = 0, colorType = 0, compression = 0, filter = 0, interlace = 0;

    // 8-bit RGBA without interlacing: the kind the atlas packer writes, decoded by our own code.
    bool IsPlainRgba() const;
    // Bits of one pixel, every channel; 0 for a colour type PNG does not have.
    std::uint32_t BitsPerPixel() const;
    std::uint32_t RowBytes() const { return width * 4; }
};

// No picture has more pixels.
inline constexpr std::uint64_t kMaxPngPixels = 64u << 20;

// The header when the bytes start as a PNG whose first chunk is a whole IHDR.
bool ReadPngHeader(std::span<const std::uint8_t> bytes, PngHeader& header);
// False, and why, when the header's size is empty, too large or far more than `packed`
// bytes of image data can hold.
bool CheckPngSize(const PngHeader& header, std::size_t packed, std::string& why);
// Walks the chunks of a plain RGBA picture after the signature up to IEND, each checked
// against its check sum: the data of the IDAT chunks, in order. False, and why, when a chunk
// is cut, damaged or not understood, when there is no image data, or when CheckPngSize
// refuses the header for the data.
bool FindPngImageData(std::span<const std::uint8_t> bytes, const PngHeader& header,
                      std::vector<std::span<const std::uint8_t>>& data, std::string& why);

}  // namespace korvane
