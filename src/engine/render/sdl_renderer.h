#pragma once

#include <memory>
#include <unordered_map>

#include "engine/render/renderer.h"
#include "engine/render/surface_ptr.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace korvane {

// Draws with SDL2's renderer: into a window, or in software into an RGBA surface of its
// own (no video subsystem needed: tests, screenshots, benchmarks). A window frame asked to
// be kept is drawn into a target texture first, so it can still be read back once shown;
// the others go straight to the window.
class SdlRenderer final : public Renderer {
public:
    // Null, logged, when SDL cannot make the renderer.
    static std::unique_ptr<SdlRenderer> ForWindow(SDL_Window* window, bool vsync = true);
    static std::unique_ptr<SdlRenderer> Offscreen(int width, int height);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    int Width() const override;
    int Height() const override;

    TextureId CreateTexture(SDL_Surface* surface) override;
    TextureId CreateBlankTexture(int width, int height) override;
    bool UpdateTexture(TextureId texture, const RectI& area, const std::uint8_t* pixels, int pitch) override;
    void DestroyTexture(TextureId texture) override;
    Vec2 TextureSize(TextureId texture) const override;
    int TextureCount() const { return static_cast<int>(textures_.size()); }

    void BeginFrame(Color clear) override;
    void DrawTexture(TextureId texture, const RectF& source, const RectF& dest, float rotation, Vec2 pivot, bool flipX,
                     bool flipY, Color tint) override;
    void DrawGeometry(TextureId texture, std::span<const Vertex> vertices, std::span<const int> indices,
                      Blend blend) override;
    void FillRect(const RectF& rect, Color color) override;
    void DrawLines(std::span<const Vec2> points, Color color) override;
    void SetClip(const RectF* clip) override;
    void EndFrame() override;

    bool SavePng(const std::string& file, std::string& why) override;
    void KeepNextFrame() override { keepNextFrame_ = true; }
    // The last finished frame as an RGBA32 surface; null, with why, when it cannot be read
    // (a window frame that was not kept).
    SurfacePtr CaptureFrame(std::string& why) const;

    SDL_Renderer* Native() const { return renderer_; }

private:
    struct Texture {
        SDL_Texture* texture;
        int width;
        int height;
    };
    SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface);
    // Keeps a texture just made (null: SDL made none, logged): its id, 0 for none.
    TextureId Keep(SDL_Texture* texture, int width, int height);
    // A kept window frame goes to frame_, made again when the window's size changes; the
    // next frame not kept lets it go.
    void PrepareFrameTarget();

    SDL_Renderer* renderer_;
    SDL_Surface* surface_;       // offscreen pixels; null for a window
    SDL_Texture* frame_ = nullptr;
    int frameWidth_ = 0, frameHeight_ = 0;
    bool keepNextFrame_ = false;
    std::unordered_map<TextureId, Texture> textures_;
    TextureId nextTexture_ = 0;
};

}  // namespace korvane
