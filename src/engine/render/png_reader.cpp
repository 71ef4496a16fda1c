/*
 * Turns PNG bytes, or a file of them, into a picture, choosing the decoder from the header. On the
 * direct route a single buffer takes the inflated rows, is unfiltered where it lies and ends up
 * owned by the picture. A step that fails ends the work with an empty result and its reason in
 * why.
 */
#include "engine/render/png_reader.h"

#include <libdeflate.h>

#include <fstream>
#include <vector>

#include "engine/render/png_chunks.h"
#include "engine/render/png_libpng_reader.h"
#include "engine/render/png_row_filter.h"

namespace korvane {
namespace {

// Undoes the row filters (each row starts with its filter type) in place: row y moves down
// by y + 1 bytes, which is always onto bytes already read.
bool Unfilter(std::uint8_t* pixels, std::uint32_t rowBytes, std::uint32_t height, std::string& why) {
    for (std::uint32_t y = 0; y < height; ++y) {
        // With rowBytes 8, row 2 is read from byte 18 and written to bytes 16 to 23, so row 3,
        // which starts at 27, is still untouched. Going from the top down also means that the row
        // above is already final.
        const std::uint8_t* in = pixels + static_cast<std::size_t>(y) * (rowBytes + 1);
        std::uint8_t* out = pixels + static_cast<std::size_t>(y) * rowBytes;
        if (!UnfilterPngRow(in[0], in + 1, out, y > 0 ? out - rowBytes : nullptr, rowBytes, y, why)) return false;
    }
    return true;
}

Picture DecodeRgba(std::span<const std::uint8_t> bytes, const PngHeader& header, std::string& why) {
    std::vector<std::span<const std::uint8_t>> chunks;
    if (!FindPngImageData(bytes, header, chunks, why)) return {};
    // There is at least one chunk, as FindPngImageData fails without any. A single one is used
    // where it lies; several are joined because libdeflate wants the whole stream in one call.
    std::span<const std::uint8_t> data = chunks.front();
    std::vector<std::uint8_t> joined;
    if (chunks.size() > 1) {
        for (const auto chunk : chunks) joined.insert(joined.end(), chunk.begin(), chunk.end());
        data = joined;
    }

    const std::uint32_t rowBytes = header.RowBytes();
    // One byte more per row for the filter type: 100 x 50 pixels need 401 * 50 = 20050 bytes. The
    // pixel limit already checked keeps rowBytes well within 32 bits.
    const std::size_t filtered = static_cast<std::size_t>(rowBytes + 1) * header.height;
    auto storage = std::make_unique_for_overwrite<std::uint8_t[]>(filtered);
    std::unique_ptr<libdeflate_decompressor, decltype(&libdeflate_free_decompressor)> inflater(
        libdeflate_alloc_decompressor(), libdeflate_free_decompressor);
    if (!inflater) {
        why = "no memory to inflate the image data";
        return {};
    }
    // With null for the actual size, libdeflate accepts only output of exactly this many bytes. On
    // success the whole uninitialized buffer has therefore been written before Unfilter reads it.
    switch (libdeflate_zlib_decompress(inflater.get(), data.data(), data.size(), storage.get(), filtered, nullptr)) {
        case LIBDEFLATE_SUCCESS: break;
        case LIBDEFLATE_SHORT_OUTPUT: why = "the image data holds fewer pixels than the header says"; return {};
        case LIBDEFLATE_INSUFFICIENT_SPACE: why = "the image data holds more pixels than the header says"; return {};
        default: why = "the image data is damaged"; return {};
    }
    if (!Unfilter(storage.get(), rowBytes, header.height, why)) return {};
    // The buffer stays one byte per row longer than the pixels; the surface does not use that
    // tail.
    return RgbaPicture(std::move(storage), header.width, header.height, why);
}

}  // namespace

Picture DecodePng(std::span<const std::uint8_t> bytes, std::string& why) {
    PngHeader header;
    // Bytes without a readable header go to libpng too, which then gives the reason.
    if (ReadPngHeader(bytes, header) && header.IsPlainRgba()) return DecodeRgba(bytes, header, why);
    return DecodePngWithLibpng(bytes, why);
}

bool ReadPngFile(const std::filesystem::path& file, std::vector<std::uint8_t>& bytes, std::string& why) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error) {
        why = error.message();
        return false;
    }
    // Tested before the resize, so a file over the limit costs no memory.
    if (size > kMaxPngFileBytes) {
        why = "larger than " + std::to_string(kMaxPngFileBytes >> 20) + " MiB";
        return false;
    }
    bytes.resize(static_cast<std::size_t>(size));
    std::ifstream in(file, std::ios::binary);
    // A read that comes up short counts as failed, so a file that shrank after its size was taken
    // is refused.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        why = "the file cannot be read";
        return false;
    }
    return true;
}

Picture ReadPng(const std::filesystem::path& file, std::string& why) {
    std::vector<std::uint8_t> bytes;
    if (!ReadPngFile(file, bytes, why)) return {};
    return DecodePng(bytes, why);
}

}  // namespace korvane
