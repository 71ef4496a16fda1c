/*
 * Turns a PNG file into a renderer texture along one of two paths, chosen from its header and
 * pixel size. Large plain RGBA pictures fill a blank texture strip by strip through one reused
 * buffer, while the others are decoded whole and uploaded from a surface. A texture that cannot be
 * filled to its last row is destroyed before 0 is returned.
 */
#include "engine/render/png_texture.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/png_reader.h"
#include "engine/render/png_strip_reader.h"

namespace korvane {
namespace {

TextureId UploadInStrips(Renderer& renderer, std::span<const std::uint8_t> bytes, std::string& why) {
    PngStripReader reader;
    if (!reader.Open(bytes, why)) return 0;
    const PngHeader& header = reader.Header();
    const std::uint32_t rowBytes = header.RowBytes();
    // With rows of 4096 bytes, 262144 / 4096 gives 64 rows to a strip. A row longer than
    // kStripBytes divides to 0 and is raised to 1.
    const auto stripRows =
        static_cast<std::uint32_t>(std::clamp<std::size_t>(kStripBytes / rowBytes, 1, header.height));
    std::vector<std::uint8_t> strip(std::size_t{rowBytes} * stripRows);
    const auto width = static_cast<int>(header.width);
    const TextureId texture = renderer.CreateBlankTexture(width, static_cast<int>(header.height));
    if (!texture) {
        why = "the renderer made no texture";
        return 0;
    }
    while (reader.RowsLeft() > 0) {
        // The area is worked out before Read lowers RowsLeft: 100 rows in strips of 64 give y 0
        // with 64 rows, then y 64 with 36.
        const RectI area{0, static_cast<int>(header.height - reader.RowsLeft()), width,
                         static_cast<int>(std::min(stripRows, reader.RowsLeft()))};
        if (!reader.Read(strip.data(), rowBytes, stripRows, why)) {
            renderer.DestroyTexture(texture);
            return 0;
        }
        if (!renderer.UpdateTexture(texture, area, strip.data(), static_cast<int>(rowBytes))) {
            why = "the renderer does not take the pixels";
            renderer.DestroyTexture(texture);
            return 0;
        }
    }
    return texture;
}

}  // namespace

TextureId LoadPngTexture(Renderer& renderer, const std::filesystem::path& file, std::string& why) {
    std::vector<std::uint8_t> bytes;
    if (!ReadPngFile(file, bytes, why)) return 0;
    PngHeader header;
    // The product is taken in 64 bits so large sizes do not wrap. A 512x512 picture has exactly
    // 1048576 bytes and already goes in strips.
    if (ReadPngHeader(bytes, header) && header.IsPlainRgba() &&
        std::uint64_t{header.width} * header.height * 4 >= kStripPictureBytes)
        return UploadInStrips(renderer, bytes, why);
    const Picture picture = DecodePng(bytes, why);
    if (!picture) return 0;
    const TextureId texture = renderer.CreateTexture(picture.surface.get());
    if (!texture) why = "the renderer made no texture";
    return texture;
}

}  // namespace korvane
