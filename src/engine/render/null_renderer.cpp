/*
 * Hands out texture ids and remembers their sizes without drawing anything.
 */
#include "engine/render/null_renderer.h"

#include <SDL_surface.h>

namespace korvane {

TextureId NullRenderer::CreateTexture(SDL_Surface* surface) {
    return surface ? CreateBlankTexture(surface->w, surface->h) : 0;
}

TextureId NullRenderer::CreateBlankTexture(int width, int height) {
    // Zero is skipped because CreateTexture returns it when there is no surface.
    if (++next_ == 0) ++next_;
    sizes_[next_] = {static_cast<float>(width), static_cast<float>(height)};
    return next_;
}

// An unknown id gives a default Vec2 rather than an error.
Vec2 NullRenderer::TextureSize(TextureId texture) const {
    const auto found = sizes_.find(texture);
    return found == sizes_.end() ? Vec2{} : found->second;
}

bool NullRenderer::SavePng(const std::string& file, std::string& why) {
    why = "nothing is drawn without a window or offscreen renderer, so there is no picture for " + file;
    return false;
}

}  // namespace korvane
