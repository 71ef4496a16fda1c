#include "engine/render/png_libpng_reader.h"

#include <png.h>

#include "engine/render/png_chunks.h"

namespace korvane {
namespace {

// Frees what libpng holds for the image, if anything is left: its calls free it themselves
// when they fail or finish.
struct LibpngImageFree {
    png_image& image;
    ~LibpngImageFree() { png_image_free(&image); }
};

}  // namespace

Picture DecodePngWithLibpng(std::span<const std::uint8_t> bytes, std::string& why) {
    // A size we would refuse is refused before libpng allocates anything for it.
    PngHeader header;
    if (ReadPngHeader(bytes, header) && !CheckPngSize(header, bytes.size(), why)) return {};

    // libpng's simplified calls keep its error jumps inside them: a damaged file makes the
    // call return 0 with the reason in image.message.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    const LibpngImageFree freeImage{image};
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        why = image.message;
        return {};
    }
    image.format = PNG_FORMAT_RGBA;
    // 16-bit files without a gamma chunk hold sRGB values as 8-bit ones do; libpng would
    // take them as linear.
    image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    const std::size_t rowBytes = std::size_t{image.width} * 4;
    auto storage = std::make_unique_for_overwrite<std::uint8_t[]>(rowBytes * image.height);
    if (!png_image_finish_read(&image, nullptr, storage.get(), static_cast<png_int_32>(rowBytes), nullptr)) {
        why = image.message;
        return {};
    }
    return RgbaPicture(std::move(storage), image.width, image.height, why);
}

}  // namespace korvane
