#pragma once

#include <memory>

#include "engine/render/renderer.h"

namespace korvane {

class Assets;

// A texture kept beyond a frame (a rendered label), destroyed with its holder unless the
// assets, and with them possibly the renderer, are already gone. A copy owns nothing.
class OwnedTexture {
public:
    OwnedTexture() = default;
    ~OwnedTexture() { Reset(); }
    OwnedTexture(const OwnedTexture&) {}
    OwnedTexture& operator=(const OwnedTexture& other) {
        if (this != &other) Reset();
        return *this;
    }

    // Takes texture, made by the assets' renderer; the one held before is destroyed.
    void Reset(Assets& assets, TextureId texture);
    void Reset();
    // 0 when nothing is held or the assets are gone.
    TextureId Get() const;

private:
    std::weak_ptr<Assets*> owner_;
    TextureId texture_ = 0;
};

}  // namespace korvane
