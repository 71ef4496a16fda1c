/*
 * Encodes an SDL surface as a PNG in memory and writes the bytes to a file. The pixels are brought
 * to RGBA32, copied behind one filter byte per row, and compressed into a single IDAT chunk
 * between IHDR and IEND. All chunks grow at the end of the same vector, so one must be closed
 * before the next begins.
 */
#include "engine/render/png_writer.h"

#include <SDL_surface.h>
#include <libdeflate.h>

#include <cstring>
#include <fstream>
#include <memory>

#include "engine/render/png_signature.h"
#include "engine/render/surface_ptr.h"

namespace korvane {
namespace {

constexpr std::uint32_t kMaxChunkBytes = 0x7fffffff;

// Most significant byte first, as PNG stores its integers: 258 becomes 0, 0, 1, 2.
void PutBig32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// Closes the chunk whose length field starts at `start`: its length and check sum.
void EndChunk(std::vector<std::uint8_t>& out, std::size_t start) {
    // The 8 bytes of length and type do not count: IHDR ends 21 bytes after start and gets length
    // 13. The check sum does cover the type, hence 4 more bytes, beginning at start + 4.
    const auto length = static_cast<std::uint32_t>(out.size() - start - 8);
    for (int i = 0; i < 4; ++i) out[start + i] = static_cast<std::uint8_t>(length >> (24 - 8 * i));
    PutBig32(out, libdeflate_crc32(0, out.data() + start + 4, length + 4u));
}

// The length is not known yet, so a zero holds its place; the returned offset stays valid when the
// vector reallocates, as a pointer would not.
std::size_t BeginChunk(std::vector<std::uint8_t>& out, const char* type) {
    const std::size_t start = out.size();
    PutBig32(out, 0);
    out.insert(out.end(), type, type + 4);
    return start;
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const SDL_Surface& surface, PngCompression compression, std::string& why) {
    SurfacePtr converted;
    const SDL_Surface* rgba = &surface;
    // Pixels of a surface that needs locking cannot be read directly, so it is converted even when
    // its format already fits.
    if (surface.format->format != SDL_PIXELFORMAT_RGBA32 || SDL_MUSTLOCK(&surface)) {
        converted.reset(SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(&surface), SDL_PIXELFORMAT_RGBA32, 0));
        if (!converted) {
            why = std::string("cannot convert the picture to RGBA: ") + SDL_GetError();
            return {};
        }
        rgba = converted.get();
    }
    const auto width = static_cast<std::uint32_t>(rgba->w), height = static_cast<std::uint32_t>(rgba->h);
    const std::size_t rowBytes = std::size_t{width} * 4;
    // Every row unfiltered (filter type 0), so a reader only copies it.
    std::vector<std::uint8_t> rows((rowBytes + 1) * height, 0);
    // Rows are copied singly because pitch may exceed rowBytes. At width 2 each output row takes 9
    // bytes, so row 1 has its filter byte at 9 and its pixels from 10.
    for (std::uint32_t y = 0; y < height; ++y)
        std::memcpy(&rows[y * (rowBytes + 1) + 1], static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    rowBytes);

    std::unique_ptr<libdeflate_compressor, decltype(&libdeflate_free_compressor)> deflater(
        libdeflate_alloc_compressor(compression == PngCompression::Fast ? 1 : 12), libdeflate_free_compressor);
    if (!deflater) {
        why = "no memory to compress the picture";
        return {};
    }
    std::vector<std::uint8_t> png(kPngSignature, kPngSignature + sizeof kPngSignature);
    std::size_t chunk = BeginChunk(png, "IHDR");
    PutBig32(png, width);
    PutBig32(png, height);
    png.insert(png.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, deflate, adaptive filters, no interlace
    EndChunk(png, chunk);

    chunk = BeginChunk(png, "IDAT");
    const std::size_t dataStart = png.size();
    // Room for the worst case, so the data is compressed in place behind the chunk's header; the
    // unused tail is cut off before EndChunk measures the length.
    png.resize(dataStart + libdeflate_zlib_compress_bound(deflater.get(), rows.size()));
    const std::size_t packed =
        libdeflate_zlib_compress(deflater.get(), rows.data(), rows.size(), png.data() + dataStart, png.size() - dataStart);
    // The compressor returns 0 when its output does not fit, and a PNG chunk length may not exceed
    // 31 bits.
    if (packed == 0 || packed > kMaxChunkBytes) {
        why = "the picture is too large for one PNG";
        return {};
    }
    png.resize(dataStart + packed);
    EndChunk(png, chunk);
    EndChunk(png, BeginChunk(png, "IEND"));
    return png;
}

bool WritePng(const SDL_Surface& surface, const std::filesystem::path& file, PngCompression compression,
              std::string& why) {
    const std::vector<std::uint8_t> png = EncodePng(surface, compression, why);
    if (png.empty()) return false;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Closing flushes the last buffered bytes, so a failure there still shows in the test below.
    out.close();
    if (!out) {
        why = "cannot write " + file.string();
        return false;
    }
    return true;
}

}  // namespace korvane
