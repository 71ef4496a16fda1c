/*
 * Ties a texture id to the assets that can destroy it, through a weak pointer locked before each
 * use.
 */
#include "engine/render/owned_texture.h"

#include "engine/render/assets.h"

namespace korvane {

void OwnedTexture::Reset(Assets& assets, TextureId texture) {
    // Comes first, while owner_ and texture_ still name the old texture.
    Reset();
    owner_ = assets.Lifetime();
    texture_ = texture;
}

void OwnedTexture::Reset() {
    if (texture_)
        if (auto owner = owner_.lock(); owner && *owner) (*owner)->GetRenderer().DestroyTexture(texture_);
    texture_ = 0;
    owner_.reset();
}

TextureId OwnedTexture::Get() const {
    auto owner = owner_.lock();
    return owner && *owner ? texture_ : 0;
}

}  // namespace korvane
