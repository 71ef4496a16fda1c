#include "engine/render/png_reader.h"

#include <SDL_image.h>
#include <libdeflate.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

#include "engine/render/png_signature.h"

namespace korvane {
namespace {

constexpr std::size_t kChunkFrame = 12;  // length, type and check sum around the data
constexpr std::size_t kHeaderBytes = 13;
constexpr std::uint32_t kBytesPerPixel = 4;
constexpr std::size_t kMostInflatedPerByte = 1032;

std::uint32_t Big32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

bool TypeIs(const std::uint8_t* type, const char* name) { return std::memcmp(type, name, 4) == 0; }

struct Header {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint8_t depth = 0, colorType = 0, compression = 0, filter = 0, interlace = 0;
};

// The header when the bytes start as a PNG whose first chunk is a whole IHDR.
bool ReadHeader(std::span<const std::uint8_t> bytes, Header& header) {
    if (bytes.size() < sizeof kPngSignature + kChunkFrame + kHeaderBytes) return false;
    if (std::memcmp(bytes.data(), kPngSignature, sizeof kPngSignature) != 0) return false;
    const std::uint8_t* chunk = bytes.data() + sizeof kPngSignature;
    if (Big32(chunk) != kHeaderBytes || !TypeIs(chunk + 4, "IHDR")) return false;
    const std::uint8_t* data = chunk + 8;
    header = {Big32(data), Big32(data + 4), data[8], data[9], data[10], data[11], data[12]};
    return true;
}

bool DecodedHere(const Header& h) {
    return h.depth == 8 && h.colorType == 6 && h.compression == 0 && h.filter == 0 && h.interlace == 0;
}

// Walks the chunks after the signature, each checked against its check sum, up to IEND;
// the image data of all IDAT chunks, joined when there are several.
bool GatherImageData(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t>& data,
                     std::vector<std::uint8_t>& joined, std::string& why) {
    std::size_t at = sizeof kPngSignature;
    int idatChunks = 0;
    while (true) {
        if (bytes.size() - at < kChunkFrame) {
            why = "the file ends before its IEND chunk";
            return false;
        }
        const std::uint32_t length = Big32(bytes.data() + at);
        const std::uint8_t* type = bytes.data() + at + 4;
        if (length > bytes.size() - at - kChunkFrame) {
            why = "the file ends in the middle of a chunk";
            return false;
        }
        const std::uint8_t* content = type + 4;
        if (libdeflate_crc32(0, type, length + 4u) != Big32(content + length)) {
            why = "chunk " + std::string(reinterpret_cast<const char*>(type), 4) + " fails its check sum";
            return false;
        }
        const bool first = at == sizeof kPngSignature;
        if (TypeIs(type, "IEND")) break;
        if (TypeIs(type, "IHDR") && !first) {
            why = "a second IHDR chunk";
            return false;
        }
        if (TypeIs(type, "IDAT")) {
            if (++idatChunks == 1) data = {content, length};
            else {
                if (idatChunks == 2) joined.assign(data.begin(), data.end());
                joined.insert(joined.end(), content, content + length);
            }
        } else if (!first && (type[0] & 0x20) == 0 && !TypeIs(type, "PLTE")) {
            // A chunk that must be understood to draw the picture.
            why = "unknown critical chunk " + std::string(reinterpret_cast<const char*>(type), 4);
            return false;
        }
        at += kChunkFrame + length;
    }
    if (idatChunks == 0) {
        why = "no image data (IDAT)";
        return false;
    }
    if (idatChunks > 1) data = joined;
    return true;
}

// Undoes the row filters (each row starts with its filter type) in place: row y moves down
// by y + 1 bytes, which is always onto bytes already read.
bool Unfilter(std::uint8_t* pixels, std::uint32_t rowBytes, std::uint32_t height, std::string& why) {
    for (std::uint32_t y = 0; y < height; ++y) {
        const std::uint8_t* in = pixels + static_cast<std::size_t>(y) * (rowBytes + 1);
        const std::uint8_t filter = *in++;
        std::uint8_t* out = pixels + static_cast<std::size_t>(y) * rowBytes;
        const std::uint8_t* up = y > 0 ? out - rowBytes : nullptr;
        const auto above = [up](std::uint32_t i) -> int { return up ? up[i] : 0; };
        const auto left = [out](std::uint32_t i) -> int { return i >= kBytesPerPixel ? out[i - kBytesPerPixel] : 0; };
        switch (filter) {
            case 0: std::memmove(out, in, rowBytes); break;
            case 1:
                for (std::uint32_t i = 0; i < rowBytes; ++i) out[i] = static_cast<std::uint8_t>(in[i] + left(i));
                break;
            case 2:
                for (std::uint32_t i = 0; i < rowBytes; ++i) out[i] = static_cast<std::uint8_t>(in[i] + above(i));
                break;
            case 3:
                for (std::uint32_t i = 0; i < rowBytes; ++i)
                    out[i] = static_cast<std::uint8_t>(in[i] + ((left(i) + above(i)) >> 1));
                break;
            case 4:
                for (std::uint32_t i = 0; i < rowBytes; ++i) {
                    const int a = left(i), b = above(i), c = up && i >= kBytesPerPixel ? up[i - kBytesPerPixel] : 0;
                    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
                    const int predicted = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
                    out[i] = static_cast<std::uint8_t>(in[i] + predicted);
                }
                break;
            default:
                why = "row " + std::to_string(y) + " has unknown filter " + std::to_string(filter);
                return false;
        }
    }
    return true;
}

Picture DecodeRgba(std::span<const std::uint8_t> bytes, const Header& header, std::string& why) {
    if (header.width == 0 || header.height == 0 ||
        static_cast<std::uint64_t>(header.width) * header.height > kMaxPngPixels) {
        why = "a picture of " + std::to_string(header.width) + "x" + std::to_string(header.height) +
              " pixels is empty or too large";
        return {};
    }
    std::span<const std::uint8_t> data;
    std::vector<std::uint8_t> joined;
    if (!GatherImageData(bytes, data, joined, why)) return {};

    const std::uint32_t rowBytes = header.width * kBytesPerPixel;
    const std::size_t filtered = static_cast<std::size_t>(rowBytes + 1) * header.height;
    // Deflate packs at most about a thousand bytes into one: no allocation far beyond the input.
    if (filtered / kMostInflatedPerByte > data.size()) {
        why = "the image data is too short for a picture of " + std::to_string(header.width) + "x" +
              std::to_string(header.height) + " pixels";
        return {};
    }
    Picture picture;
    picture.storage = std::make_unique_for_overwrite<std::uint8_t[]>(filtered);
    std::unique_ptr<libdeflate_decompressor, decltype(&libdeflate_free_decompressor)> inflater(
        libdeflate_alloc_decompressor(), libdeflate_free_decompressor);
    if (!inflater) {
        why = "no memory to inflate the image data";
        return {};
    }
    switch (libdeflate_zlib_decompress(inflater.get(), data.data(), data.size(), picture.storage.get(), filtered,
                                       nullptr)) {
        case LIBDEFLATE_SUCCESS: break;
        case LIBDEFLATE_SHORT_OUTPUT: why = "the image data holds fewer pixels than the header says"; return {};
        case LIBDEFLATE_INSUFFICIENT_SPACE: why = "the image data holds more pixels than the header says"; return {};
        default: why = "the image data is damaged"; return {};
    }
    if (!Unfilter(picture.storage.get(), rowBytes, header.height, why)) return {};
    picture.surface.reset(SDL_CreateRGBSurfaceWithFormatFrom(picture.storage.get(), static_cast<int>(header.width),
                                                             static_cast<int>(header.height), 32,
                                                             static_cast<int>(rowBytes), SDL_PIXELFORMAT_RGBA32));
    if (!picture.surface) {
        why = std::string("no surface for the picture: ") + SDL_GetError();
        return {};
    }
    return picture;
}

Picture DecodeWithSdlImage(std::span<const std::uint8_t> bytes, std::string& why) {
    Picture picture;
    picture.surface.reset(IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1));
    if (!picture.surface) why = IMG_GetError();
    return picture;
}

}  // namespace

Picture DecodePng(std::span<const std::uint8_t> bytes, std::string& why) {
    Header header;
    if (ReadHeader(bytes, header) && DecodedHere(header)) return DecodeRgba(bytes, header, why);
    return DecodeWithSdlImage(bytes, why);
}

Picture ReadPng(const std::filesystem::path& file, std::string& why) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error) {
        why = error.message();
        return {};
    }
    if (size > kMaxPngFileBytes) {
        why = "larger than " + std::to_string(kMaxPngFileBytes >> 20) + " MiB";
        return {};
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    std::ifstream in(file, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        why = "the file cannot be read";
        return {};
    }
    return DecodePng(bytes, why);
}

}  // namespace korvane
