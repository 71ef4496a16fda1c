/*
 * Keeps the books of a renderer without any pixels: a window size, and a map from texture id to
 * size that decides which textures exist. Updating, destroying and counting textures look only at
 * that map. The frame, clip and draw calls have empty bodies, so here they need no order.
 */
#pragma once

#include <unordered_map>

#include "engine/render/renderer.h"

namespace korvane {

// Draws nothing, for headless runs; textures keep their sizes so layout behaves as with
// a real back end. Tests derive from it to record what is drawn.
class NullRenderer : public Renderer {
public:
    explicit NullRenderer(int width = 1920, int height = 1080) : width_(width), height_(height) {}

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void Resize(int width, int height) {
        width_ = width;
        height_ = height;
    }

    TextureId CreateTexture(SDL_Surface* surface) override;
    TextureId CreateBlankTexture(int width, int height) override;
    // The rectangle and pixels are ignored: true means only that the id is in the map, even for a
    // rectangle outside the texture.
    bool UpdateTexture(TextureId texture, const RectI&, const std::uint8_t*, int) override {
        return sizes_.contains(texture);
    }
    // Erasing an id that is not in the map does nothing, so a second destroy leaves the count as
    // it was.
    void DestroyTexture(TextureId texture) override { sizes_.erase(texture); }
    Vec2 TextureSize(TextureId texture) const override;
    int TextureCount() const { return static_cast<int>(sizes_.size()); }

    void BeginFrame(Color) override {}
    void DrawTexture(TextureId, const RectF&, const RectF&, float, Vec2, bool, bool, Color) override {}
    void DrawGeometry(TextureId, std::span<const Vertex>, std::span<const int>, Blend) override {}
    void FillRect(const RectF&, Color) override {}
    void DrawLines(std::span<const Vec2>, Color) override {}
    void SetClip(const RectF*) override {}
    void EndFrame() override {}

    bool SavePng(const std::string& file, std::string& why) override;

private:
    int width_;
    int height_;
    std::unordered_map<TextureId, Vec2> sizes_;
    TextureId next_ = 0;
};

}  // namespace korvane
