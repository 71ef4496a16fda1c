#include "engine/render/null_renderer.h"

#include <SDL_surface.h>

namespace korvane {

TextureId NullRenderer::CreateTexture(SDL_Surface* surface) {
    if (!surface) return 0;
    if (++next_ == 0) ++next_;
    sizes_[next_] = {static_cast<float>(surface->w), static_cast<float>(surface->h)};
    return next_;
}

Vec2 NullRenderer::TextureSize(TextureId texture) const {
    const auto found = sizes_.find(texture);
    return found == sizes_.end() ? Vec2{} : found->second;
}

bool NullRenderer::SavePng(const std::string& file, std::string& why) {
    why = "nothing is drawn without a window or offscreen renderer, so there is no picture for " + file;
    return false;
}

}  // namespace korvane
