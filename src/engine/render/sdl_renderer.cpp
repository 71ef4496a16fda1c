/*
 * Draws through SDL2, either to a window or in software into an offscreen surface. Textures are
 * held in a map under ids that Keep hands out, and drawing with an unknown id does nothing. A
 * window frame that is to be read back is drawn into frame_, which EndFrame copies to the window
 * and CaptureFrame reads; an offscreen frame is read from its surface. Textures rest in alpha
 * blending between calls, so a method that changes the mode must put it back.
 */
#include "engine/render/sdl_renderer.h"

#include <SDL.h>

#include <cmath>
#include <utility>
#include <vector>

#include "engine/log.h"
#include "engine/render/png_writer.h"

namespace korvane {
namespace {

// The size comes from the rounded edges, not from rounding the width: x 0.4 with width 1.2 gives
// edges 0 and 2, so 2 pixels, where the width alone would round to 1. Negative sizes become 0.
SDL_Rect PixelRect(const RectF& r) {
    // Rounded edges, so rectangles that share an edge share a pixel column.
    const int left = static_cast<int>(std::lround(r.x)), top = static_cast<int>(std::lround(r.y));
    const int right = static_cast<int>(std::lround(r.x + r.w)), bottom = static_cast<int>(std::lround(r.y + r.h));
    return {left, top, right > left ? right - left : 0, bottom > top ? bottom - top : 0};
}

// SDL's draw colour ignores alpha by default; this makes filled rectangles and lines blend.
// Textures have their own mode, set in Keep.
void Prepare(SDL_Renderer* renderer) { SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND); }

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::ForWindow(SDL_Window* window, bool vsync) {
    const Uint32 flags = SDL_RENDERER_TARGETTEXTURE | (vsync ? Uint32{SDL_RENDERER_PRESENTVSYNC} : Uint32{0});
    // The first try asks for acceleration, and for vsync if wanted; the software fallback asks for
    // neither. Whether render targets work is tested later, in PrepareFrameTarget.
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | flags);
    if (!renderer) {
        Log::Warning(std::string("no accelerated renderer (") + SDL_GetError() + "); drawing in software");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        Log::Error(std::string(LogMarker::Dev) + " SDL makes no renderer for the window: " + SDL_GetError());
        return nullptr;
    }
    Prepare(renderer);
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, nullptr));
}

std::unique_ptr<SdlRenderer> SdlRenderer::Offscreen(int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Error(std::string(LogMarker::Dev) + " no " + std::to_string(width) + "x" + std::to_string(height) +
                   " surface to draw into: " + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        Log::Error(std::string(LogMarker::Dev) + " SDL makes no software renderer: " + SDL_GetError());
        // A software renderer does not own the surface it draws into, so the surface is freed by
        // hand here; on success the new SdlRenderer takes over both.
        SDL_FreeSurface(surface);
        return nullptr;
    }
    Prepare(renderer);
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, surface));
}

// Takes ownership of both pointers. A null surface marks a window renderer, and the other methods
// tell the two kinds apart by it.
SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface) : renderer_(renderer), surface_(surface) {}

// Textures go before the renderer, since SDL destroys a renderer's remaining textures along with
// it and their pointers would then dangle. The surface goes last because the software renderer
// draws into it.
SdlRenderer::~SdlRenderer() {
    for (auto& [id, texture] : textures_) SDL_DestroyTexture(texture.texture);
    if (frame_) SDL_DestroyTexture(frame_);
    SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

// A window's size is asked of SDL on each call, so it follows resizing; it is the output size in
// pixels, which can differ from the window's size on dense displays.
int SdlRenderer::Width() const {
    if (surface_) return surface_->w;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlRenderer::Height() const {
    if (surface_) return surface_->h;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

TextureId SdlRenderer::CreateTexture(SDL_Surface* surface) {
    if (!surface) return 0;
    return Keep(SDL_CreateTextureFromSurface(renderer_, surface), surface->w, surface->h);
}

// The contents are undefined until UpdateTexture has covered them, so the whole area has to be
// filled before the texture is drawn.
TextureId SdlRenderer::CreateBlankTexture(int width, int height) {
    return Keep(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height), width,
                height);
}

bool SdlRenderer::UpdateTexture(TextureId texture, const RectI& area, const std::uint8_t* pixels, int pitch) {
    const auto found = textures_.find(texture);
    if (found == textures_.end()) return false;
    const SDL_Rect rect{area.x, area.y, area.w, area.h};
    if (SDL_UpdateTexture(found->second.texture, &rect, pixels, pitch) != 0) {
        Log::Error(std::string(LogMarker::Dev) + " SDL does not update a texture: " + SDL_GetError());
        return false;
    }
    return true;
}

// Both ways of creating a texture end here, so they can pass SDL's result on unchecked: null is
// logged and becomes id 0. The size is stored so that TextureSize need not ask SDL.
TextureId SdlRenderer::Keep(SDL_Texture* texture, int width, int height) {
    if (!texture) {
        Log::Error(std::string(LogMarker::Dev) + " SDL makes no texture: " + SDL_GetError());
        return 0;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    // 0 means no texture, so a counter that wraps round to 0 is moved on to 1.
    if (++nextTexture_ == 0) ++nextTexture_;
    textures_[nextTexture_] = {texture, width, height};
    return nextTexture_;
}

// The id leaves the map with its texture, so destroying it again, or destroying 0, does nothing.
void SdlRenderer::DestroyTexture(TextureId texture) {
    if (auto found = textures_.find(texture); found != textures_.end()) {
        SDL_DestroyTexture(found->second.texture);
        textures_.erase(found);
    }
}

Vec2 SdlRenderer::TextureSize(TextureId texture) const {
    const auto found = textures_.find(texture);
    if (found == textures_.end()) return {};
    return {static_cast<float>(found->second.width), static_cast<float>(found->second.height)};
}

// Decides whether the coming frame is drawn into a texture or straight to the target, and leaves
// frame_ set only in the first case.
void SdlRenderer::PrepareFrameTarget() {
    // The exchange stands first so that the request is used up even when the later tests fail; it
    // counts for one frame. An offscreen surface stays readable anyway and needs no texture.
    const bool keep = std::exchange(keepNextFrame_, false) && !surface_ && SDL_RenderTargetSupported(renderer_);
    const int w = Width(), h = Height();
    // Frames kept in succession at one size reuse the texture. Otherwise the old one is dropped,
    // so CaptureFrame cannot return a frame older than the last.
    if (keep && frame_ && w == frameWidth_ && h == frameHeight_) return;
    if (frame_) SDL_DestroyTexture(frame_);
    frame_ = nullptr;
    if (!keep) return;
    frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, w, h);
    frameWidth_ = w;
    frameHeight_ = h;
    if (!frame_) Log::Warning(std::string("no frame texture (") + SDL_GetError() + "); the screenshot is empty");
}

void SdlRenderer::BeginFrame(Color clear) {
    PrepareFrameTarget();
    // The target is switched before the clear, so that the clear reaches the kept texture and not
    // the window.
    if (frame_) SDL_SetRenderTarget(renderer_, frame_);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(renderer_);
    // The clear goes to the driver now, not with the frame's first texture: a software GL
    // then lets go of the last frame's textures, so those destroyed from here on are freed
    // at once rather than after the frame.
    SDL_RenderFlush(renderer_);
}

void SdlRenderer::DrawTexture(TextureId texture, const RectF& source, const RectF& dest, float rotation, Vec2 pivot,
                              bool flipX, bool flipY, Color tint) {
    const auto found = textures_.find(texture);
    // A fully transparent tint or an empty destination would change no pixel, so SDL is not
    // called.
    if (found == textures_.end() || tint.a == 0 || dest.w == 0.0f || dest.h == 0.0f) return;
    SDL_Texture* t = found->second.texture;
    // Colour and alpha modulation stay with the SDL texture after a draw, so both are set each
    // time; otherwise the last tint would carry over.
    SDL_SetTextureColorMod(t, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(t, tint.a);
    // SDL takes the source in whole pixels, so it is rounded, while the destination keeps its
    // fractions and can move smoothly.
    const SDL_Rect src = PixelRect(source);
    const SDL_FRect dst{dest.x, dest.y, dest.w, dest.h};
    const SDL_FPoint center{pivot.x, pivot.y};
    const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(renderer_, t, &src, &dst, static_cast<double>(rotation), &center,
                      static_cast<SDL_RendererFlip>(flip));
}

void SdlRenderer::DrawGeometry(TextureId texture, std::span<const Vertex> vertices, std::span<const int> indices,
                               Blend blend) {
    // Texture 0 leaves t null and the triangles take their vertex colours alone. An unknown id
    // returns instead, so a destroyed texture does not turn into plain coloured shapes.
    SDL_Texture* t = nullptr;
    if (texture) {
        const auto found = textures_.find(texture);
        if (found == textures_.end()) return;
        t = found->second.texture;
        // A tint left by DrawTexture would multiply with the vertex colours, so the modulation
        // goes back to neutral first.
        SDL_SetTextureColorMod(t, 255, 255, 255);
        SDL_SetTextureAlphaMod(t, 255);
        if (blend == Blend::Add) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_ADD);
    }
    // The buffer keeps its capacity from call to call, so repeated draws of similar size do not
    // allocate; each thread has its own.
    thread_local std::vector<SDL_Vertex> converted;
    converted.clear();
    converted.reserve(vertices.size());
    for (const Vertex& v : vertices)
        converted.push_back({{v.position.x, v.position.y}, {v.color.r, v.color.g, v.color.b, v.color.a}, {v.uv.x, v.uv.y}});
    // Without indices SDL takes the vertices in order, three to a triangle: six vertices make two
    // triangles.
    SDL_RenderGeometry(renderer_, t, converted.data(), static_cast<int>(converted.size()),
                       indices.empty() ? nullptr : indices.data(), static_cast<int>(indices.size()));
    // Everything else draws over by alpha.
    if (t && blend == Blend::Add) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::FillRect(const RectF& rect, Color color) {
    if (color.a == 0) return;
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    const SDL_FRect r{rect.x, rect.y, rect.w, rect.h};
    SDL_RenderFillRectF(renderer_, &r);
}

void SdlRenderer::DrawLines(std::span<const Vec2> points, Color color) {
    // One point makes no segment. The line is not closed by itself: an outline of four corners
    // needs five points, the last equal to the first.
    if (points.size() < 2 || color.a == 0) return;
    thread_local std::vector<SDL_FPoint> converted;
    converted.clear();
    for (const Vec2& p : points) converted.push_back({p.x, p.y});
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderDrawLinesF(renderer_, converted.data(), static_cast<int>(converted.size()));
}

void SdlRenderer::SetClip(const RectF* clip) {
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // A narrow area can round to nothing: x 5.1 with width 0.3 has both edges at 5, and so falls
    // to the empty case below.
    SDL_Rect r = PixelRect(*clip);
    // SDL takes an empty rectangle as no clip at all; a pixel off screen clips everything.
    if (r.w == 0 || r.h == 0) r = {-2, -2, 1, 1};
    SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRenderer::EndFrame() {
    SDL_RenderSetClipRect(renderer_, nullptr);
    // The window has to be the target again before the copy, as a texture cannot be drawn into
    // itself, and the present then shows the finished picture.
    if (frame_) {
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
    }
    SDL_RenderPresent(renderer_);
}

// Returns the frame as an RGBA32 surface of its own, which later drawing does not change, or null
// with a reason.
SurfacePtr SdlRenderer::CaptureFrame(std::string& why) const {
    if (surface_) {
        // SDL may still hold draw commands in its queue; flushing runs them so that the surface
        // has the whole frame before it is copied.
        SDL_RenderFlush(renderer_);
        SurfacePtr copy(SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_RGBA32, 0));
        if (!copy) why = std::string("cannot copy the frame: ") + SDL_GetError();
        return copy;
    }
    if (!frame_) {
        why = "the window's last frame was not kept (KeepNextFrame)";
        return nullptr;
    }
    SurfacePtr pixels(SDL_CreateRGBSurfaceWithFormat(0, frameWidth_, frameHeight_, 32, SDL_PIXELFORMAT_RGBA32));
    if (!pixels) {
        why = std::string("no surface for the frame: ") + SDL_GetError();
        return nullptr;
    }
    // SDL reads pixels from the current target, so frame_ is made the target for the read. The
    // former one is put back before the result is tested, so a failed read does not leave drawing
    // redirected.
    SDL_Texture* drawingInto = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, frame_);
    const int read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels->pixels, pixels->pitch);
    SDL_SetRenderTarget(renderer_, drawingInto);
    if (read != 0) {
        why = std::string("cannot read the frame back: ") + SDL_GetError();
        return nullptr;
    }
    return pixels;
}

// The captured frame is already RGBA32, the format EncodePng works in. Fast compression keeps the
// pause short, at the price of a larger file.
bool SdlRenderer::SavePng(const std::string& file, std::string& why) {
    SurfacePtr frame = CaptureFrame(why);
    if (!frame) return false;
    return WritePng(*frame, file, PngCompression::Fast, why);
}

}  // namespace korvane
