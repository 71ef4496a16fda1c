#pragma once

#include <memory>
#include <string>

#include <SDL.h>

#include "app/front_end.h"
#include "app/launch_options.h"
#include "engine/render/assets.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_raycaster.h"

namespace korvane {

class Content;

// A front end that draws: in a window (the mouse is one finger, touch screens give many,
// F11 toggles fullscreen, Esc is the back key, losing focus or minimising pauses the
// application) or off-screen with the software renderer (screenshots, no display needed).
class ScreenFrontEnd final : public FrontEnd {
public:
    // What shows where nothing is drawn.
    static constexpr Color kClearColor{12, 16, 28, 255};

    // Starts SDL's video; false (logged) when there is no display. Other subsystems may be
    // started on other threads from then on, while the window opens.
    static bool StartVideo();
    // A resizable window (video started first when it was not); null (logged) when no
    // display can be opened.
    static std::unique_ptr<ScreenFrontEnd> OpenWindow(const Content& content, WindowSize size = {});
    // An off-screen target of the given size.
    static std::unique_ptr<ScreenFrontEnd> Offscreen(const Content& content, int width, int height);
    ~ScreenFrontEnd() override;

    bool Pump(World& world) override;
    void Present(World& world) override;
    bool Realtime() const override { return window_ != nullptr; }
    DriverResult Screenshot(World& world, const std::filesystem::path& file) override;

    Assets& GetAssets() { return *assets_; }
    // F12 writes a screenshot into this folder.
    void SetScreenshotFolder(std::filesystem::path folder) { screenshotFolder_ = std::move(folder); }

private:
    ScreenFrontEnd(SDL_Window* window, std::unique_ptr<Renderer> renderer, const Content& content);
    void HandlePointer(World& world, int finger, Vec2 targetPixel, Uint32 type);
    Vec2 WindowToTarget(Vec2 windowPixel) const;

    SDL_Window* window_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<Assets> assets_;
    RenderSystem renderSystem_;
    UiRaycaster raycaster_;
    bool paused_ = false;
    std::filesystem::path screenshotFolder_;
};

}  // namespace korvane
