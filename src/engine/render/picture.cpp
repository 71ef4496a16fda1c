/*
 * Puts an SDL surface over pixels already in memory, without copying them, and hands both to the
 * caller as one picture.
 */
#include "engine/render/picture.h"

namespace korvane {

Picture RgbaPicture(std::unique_ptr<std::uint8_t[]> storage, std::uint32_t width, std::uint32_t height,
                    std::string& why) {
    Picture picture;
    picture.surface.reset(SDL_CreateRGBSurfaceWithFormatFrom(storage.get(), static_cast<int>(width),
                                                             static_cast<int>(height), 32, static_cast<int>(width * 4),
                                                             SDL_PIXELFORMAT_RGBA32));
    if (!picture.surface) {
        why = std::string("no surface for the picture: ") + SDL_GetError();
        return {};
    }
    // The surface holds only a raw pointer, so the buffer has to live as long as it does. Moving
    // the unique_ptr keeps the buffer's address.
    picture.storage = std::move(storage);
    return picture;
}

}  // namespace korvane
