/*
 * Checks the structure of a PNG without inflating anything. ReadPngHeader comes first: its success
 * guarantees the signature and a leading IHDR, which the chunk walk takes for granted.
 * FindPngImageData then collects the compressed data and has CheckPngSize weigh it against the
 * size the header claims. The spans it returns point into the caller's bytes, which must outlive
 * them.
 */
#include "engine/render/png_chunks.h"

#include <libdeflate.h>

#include <cstring>
#include <numeric>

#include "engine/render/png_signature.h"

namespace korvane {
namespace {

constexpr std::size_t kChunkFrame = 12;  // length, type and check sum around the data
// Width and height take four bytes each, the five other fields one each.
constexpr std::size_t kHeaderBytes = 13;
// Deflate packs at most about a thousand bytes into one.
constexpr std::size_t kMostInflatedPerByte = 1032;

// PNG stores numbers with the high byte first: 00 00 01 00 reads as 256.
std::uint32_t Big32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

bool TypeIs(const std::uint8_t* type, const char* name) { return std::memcmp(type, name, 4) == 0; }

std::string TypeName(const std::uint8_t* type) { return std::string(reinterpret_cast<const char*>(type), 4); }

std::string SizeOf(const PngHeader& header) {
    return std::to_string(header.width) + "x" + std::to_string(header.height) + " pixels";
}

// The IDAT chunks' data, in order.
bool WalkChunks(std::span<const std::uint8_t> bytes, std::vector<std::span<const std::uint8_t>>& data,
                std::string& why) {
    std::size_t at = sizeof kPngSignature;
    while (true) {
        // The length check below keeps at within the bytes, so this unsigned subtraction does not
        // wrap. Even an empty chunk needs its 12 bytes of frame.
        if (bytes.size() - at < kChunkFrame) {
            why = "the file ends before its IEND chunk";
            return false;
        }
        const std::uint32_t length = Big32(bytes.data() + at);
        const std::uint8_t* type = bytes.data() + at + 4;
        // Compared with what is left instead of added to at, so a huge length cannot overflow a
        // sum.
        if (length > bytes.size() - at - kChunkFrame) {
            why = "the file ends in the middle of a chunk";
            return false;
        }
        const std::uint8_t* content = type + 4;
        // The check sum covers the type and the data but not the length, and is stored right
        // behind the data.
        if (libdeflate_crc32(0, type, length + 4u) != Big32(content + length)) {
            why = "chunk " + TypeName(type) + " fails its check sum";
            return false;
        }
        // The leading IHDR is exempt from both tests below, which would otherwise refuse it.
        const bool first = at == sizeof kPngSignature;
        if (TypeIs(type, "IEND")) break;
        if (TypeIs(type, "IHDR") && !first) {
            why = "a second IHDR chunk";
            return false;
        }
        // Bit 0x20 makes the first letter of a type lower case and marks a chunk that may be
        // skipped: tEXt is passed over, an unknown ABCD is refused. An empty IDAT is kept, so data
        // can hold empty spans.
        if (TypeIs(type, "IDAT")) {
            data.emplace_back(content, length);
        } else if (!first && (type[0] & 0x20) == 0 && !TypeIs(type, "PLTE")) {
            // A chunk that must be understood to draw the picture.
            why = "unknown critical chunk " + TypeName(type);
            return false;
        }
        at += kChunkFrame + length;
    }
    if (data.empty()) {
        why = "no image data (IDAT)";
        return false;
    }
    return true;
}

}  // namespace

bool PngHeader::IsPlainRgba() const {
    return depth == 8 && colorType == 6 && compression == 0 && filter == 0 && interlace == 0;
}

std::uint32_t PngHeader::BitsPerPixel() const {
    switch (colorType) {
        case 0: return depth;      // grey
        case 2: return 3u * depth; // RGB
        case 3: return depth;      // palette index
        case 4: return 2u * depth; // grey and alpha
        case 6: return 4u * depth; // RGBA
        default: return 0;
    }
}

bool ReadPngHeader(std::span<const std::uint8_t> bytes, PngHeader& header) {
    // 8 + 12 + 13 = 33 bytes must be there before a field is read.
    if (bytes.size() < sizeof kPngSignature + kChunkFrame + kHeaderBytes) return false;
    if (std::memcmp(bytes.data(), kPngSignature, sizeof kPngSignature) != 0) return false;
    const std::uint8_t* chunk = bytes.data() + sizeof kPngSignature;
    if (Big32(chunk) != kHeaderBytes || !TypeIs(chunk + 4, "IHDR")) return false;
    // Skips the length and the type. The check sum is not tested here but in WalkChunks.
    const std::uint8_t* data = chunk + 8;
    header = {Big32(data), Big32(data + 4), data[8], data[9], data[10], data[11], data[12]};
    return true;
}

bool CheckPngSize(const PngHeader& header, std::size_t packed, std::string& why) {
    // Widened before multiplying: 65536 x 65536 would wrap to 0 in 32 bits and pass for empty.
    const std::uint64_t pixels = static_cast<std::uint64_t>(header.width) * header.height;
    if (pixels == 0 || pixels > kMaxPngPixels) {
        why = "a picture of " + SizeOf(header) + " is empty or too large";
        return false;
    }
    // Every row starts with its filter type, interlaced or not.
    const std::uint64_t filtered = header.height + pixels * header.BitsPerPixel() / 8;
    // A 1000 x 1000 RGBA picture has 4001000 filtered bytes; divided by 1032 that is 3876, so
    // fewer packed bytes are refused. The division rounds down, in favour of the file.
    if (filtered / kMostInflatedPerByte > packed) {
        why = "the image data is too short for a picture of " + SizeOf(header);
        return false;
    }
    return true;
}

bool FindPngImageData(std::span<const std::uint8_t> bytes, const PngHeader& header,
                      std::vector<std::span<const std::uint8_t>>& data, std::string& why) {
    data.clear();
    if (!WalkChunks(bytes, data, why)) return false;
    // The IDAT chunks are pieces of one compressed stream, so only their sum can be held against
    // the picture's size.
    const std::size_t packed =
        std::accumulate(data.begin(), data.end(), std::size_t{0}, [](std::size_t sum, auto chunk) {
            return sum + chunk.size();
        });
    return CheckPngSize(header, packed, why);
}

}  // namespace korvane
