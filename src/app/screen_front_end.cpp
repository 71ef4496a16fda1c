/*
 * Connects the world to SDL: it opens a window or an off-screen target, turns SDL events into
 * pointer, text, back-key and pause signals, and draws frames and screenshots. Pointer input
 * passes from window coordinates to target pixels, then to a canvas point, which is tested against
 * the UI before the world's pointer is told. A null window marks the off-screen case, in which no
 * events are read. The renderer's size, not the window's, is what the rest of the program sees as
 * the screen size.
 */
#include "app/screen_front_end.h"

#include <algorithm>

#include "engine/date_time.h"
#include "engine/log.h"
#include "engine/render/canvas_mapping.h"
#include "engine/render/sdl_renderer.h"
#include "engine/screen.h"
#include "engine/ui/input_field.h"
#include "engine/world.h"

namespace korvane {
namespace {

// The mouse is finger 0; touch fingers are numbered from 1 by their order of arrival.
constexpr int kMouseFinger = 0;

}  // namespace

// The assets are built on the renderer, so the renderer member has to stay declared before them:
// members are initialised in declaration order, whatever the order of this list.
ScreenFrontEnd::ScreenFrontEnd(SDL_Window* window, std::unique_ptr<Renderer> renderer, const Content& content)
    : window_(window), renderer_(std::move(renderer)), assets_(std::make_unique<Assets>(*renderer_, content)) {
    Screen().width = renderer_->Width();
    Screen().height = renderer_->Height();
}

// Teardown runs against the order of construction: the assets refer to the renderer, and the
// renderer draws into the window. Left to the implicit member destruction, both would go only
// after this body, when the window is already destroyed.
ScreenFrontEnd::~ScreenFrontEnd() {
    assets_.reset();
    renderer_.reset();
    if (window_) SDL_DestroyWindow(window_);
}

bool ScreenFrontEnd::StartVideo() {
    // Repeated calls are cheap and succeed, so a caller may start video early and OpenWindow can
    // still call this itself.
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("no display for a window: ") + SDL_GetError());
        return false;
    }
    // SDL can invent mouse events from touches and touches from the mouse. Both are turned off so
    // that one physical press is not handled as two fingers.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_DisableScreenSaver();
    return true;
}

std::unique_ptr<ScreenFrontEnd> ScreenFrontEnd::OpenWindow(const Content& content, WindowSize size) {
    if (!StartVideo()) return nullptr;
    SDL_Window* window = SDL_CreateWindow("Korvane", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                                          size.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        Log::Error(std::string("the window cannot be opened: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window, 480, 270);
    auto renderer = SdlRenderer::ForWindow(window);
    // No front end owns the window yet at this point, so it has to be destroyed by hand.
    if (!renderer) {
        SDL_DestroyWindow(window);
        return nullptr;
    }
    // The screen's dpi is replaced only by a reported positive value; otherwise the one already
    // there stays.
    if (float dpi = 0.0f; SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window), &dpi, nullptr, nullptr) == 0 && dpi > 0.0f)
        Screen().dpi = dpi;
    // SDL sends SDL_TEXTINPUT events only while text input is on, and Pump feeds input fields from
    // those events.
    SDL_StartTextInput();
    // The constructor is private, which rules out std::make_unique here.
    return std::unique_ptr<ScreenFrontEnd>(new ScreenFrontEnd(window, std::move(renderer), content));
}

std::unique_ptr<ScreenFrontEnd> ScreenFrontEnd::Offscreen(const Content& content, int width, int height) {
    auto renderer = SdlRenderer::Offscreen(width, height);
    if (!renderer) return nullptr;
    return std::unique_ptr<ScreenFrontEnd>(new ScreenFrontEnd(nullptr, std::move(renderer), content));
}

// Scales each axis by target size over window size: with a 1280-point window and a 2560-pixel
// target, x 100 becomes 200. A window that reports a zero side gets its point back unchanged,
// which avoids dividing by zero.
Vec2 ScreenFrontEnd::WindowToTarget(Vec2 windowPixel) const {
    // With high-dpi the drawing target has more pixels than the window has points.
    int windowW = 0, windowH = 0;
    SDL_GetWindowSize(window_, &windowW, &windowH);
    if (windowW <= 0 || windowH <= 0) return windowPixel;
    return {windowPixel.x * static_cast<float>(renderer_->Width()) / static_cast<float>(windowW),
            windowPixel.y * static_cast<float>(renderer_->Height()) / static_cast<float>(windowH)};
}

void ScreenFrontEnd::HandlePointer(World& world, int finger, Vec2 targetPixel, Uint32 type) {
    const Vec2 canvasPoint = MapCanvas(renderer_->Width(), renderer_->Height()).ToCanvas(targetPixel);
    GameObject* hit = raycaster_.Hit(world, canvasPoint);
    switch (type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_FINGERDOWN:
            // Input fields learn of the press before the pointer handlers run, and they get the
            // object that was hit.
            InputField::NotePress(hit);
            world.Pointer().Press(finger, hit, canvasPoint);
            break;
        case SDL_MOUSEMOTION:
        case SDL_FINGERMOTION: world.Pointer().Move(finger, hit, canvasPoint); break;
        // Only button-up and finger-up events reach this branch, since Pump passes no other types.
        default: world.Pointer().Release(finger, hit, canvasPoint); break;
    }
}

// Drains the whole event queue once per call and returns false only when SDL asks to quit.
// Off-screen there is no queue to read, so it returns true at once.
bool ScreenFrontEnd::Pump(World& world) {
    if (!window_) return true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT: return false;
            case SDL_KEYDOWN:
                if (event.key.keysym.sym == SDLK_F11) {
                    const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
                    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
                } else if (event.key.keysym.sym == SDLK_F12 && !screenshotFolder_.empty()) {
                    const DateTime now = Clock::Current().Now();
                    std::string stamp = now.ToString();
                    // Spaces and colons are replaced to give a plain file name; a time such as
                    // 10:05:30 becomes 10-05-30.
                    std::replace(stamp.begin(), stamp.end(), ' ', '-');
                    std::replace(stamp.begin(), stamp.end(), ':', '-');
                    const DriverResult shot = Screenshot(world, screenshotFolder_ / ("screenshot-" + stamp + ".png"));
                    if (!shot.ok) Log::Error(shot.why);
                } else if (event.key.keysym.sym == SDLK_ESCAPE) {
                    world.onBackKey.Raise();
                } else if (event.key.keysym.sym == SDLK_BACKSPACE && InputField::Focused()) {
                    InputField::Focused()->Backspace();
                }
                break;
            case SDL_TEXTINPUT:
                if (InputField* field = InputField::Focused()) field->Type(event.text.text);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Mouse events that SDL derived from a touch are dropped, because the same touch
                // arrives as a finger event. Buttons other than the left one do nothing.
                if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
                    HandlePointer(world, kMouseFinger,
                                  WindowToTarget({static_cast<float>(event.button.x), static_cast<float>(event.button.y)}),
                                  event.type);
                break;
            case SDL_MOUSEMOTION:
                if (event.motion.which != SDL_TOUCH_MOUSEID)
                    HandlePointer(world, kMouseFinger,
                                  WindowToTarget({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)}),
                                  event.type);
                break;
            // Fractions are multiplied by the target size directly, so WindowToTarget is not
            // needed: 0.5 on a 2560-pixel target is 1280. The added 1 keeps finger id 0 apart from
            // the mouse.
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION:
                // Touch positions are 0..1 of the window.
                HandlePointer(world, 1 + static_cast<int>(event.tfinger.fingerId % 1000),
                              {event.tfinger.x * static_cast<float>(renderer_->Width()),
                               event.tfinger.y * static_cast<float>(renderer_->Height())},
                              event.type);
                break;
            case SDL_WINDOWEVENT: {
                const auto kind = event.window.event;
                const bool pause = kind == SDL_WINDOWEVENT_FOCUS_LOST || kind == SDL_WINDOWEVENT_MINIMIZED;
                const bool resume = kind == SDL_WINDOWEVENT_FOCUS_GAINED || kind == SDL_WINDOWEVENT_RESTORED;
                // Minimising can bring both a minimised and a focus-lost event. Comparing with
                // paused_ raises the signal only on a real change, so listeners get one pause and
                // one resume.
                if ((pause && !paused_) || (resume && paused_)) {
                    paused_ = pause;
                    // Presses are cancelled before the pause is announced, as their releases may
                    // never reach a window without focus.
                    if (pause) world.Pointer().CancelAll();
                    world.onApplicationPause.Raise(pause);
                }
                if (kind == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    Screen().width = renderer_->Width();
                    Screen().height = renderer_->Height();
                }
                break;
            }
            default: break;
        }
    }
    return true;
}

void ScreenFrontEnd::Present(World& world) { renderSystem_.Draw(world, *renderer_, *assets_, kClearColor); }

DriverResult ScreenFrontEnd::Screenshot(World& world, const std::filesystem::path& file) {
    // The renderer must be told to keep the frame before it is drawn, and the file can be saved
    // only afterwards. The world is drawn anew, so the picture shows its present state and not the
    // last frame shown.
    renderer_->KeepNextFrame();
    Present(world);
    std::string why;
    if (!renderer_->SavePng(file.string(), why)) return DriverResult::Fail("screenshot " + file.string() + ": " + why);
    Log::Info("screenshot written to " + file.string());
    return {};
}

}  // namespace korvane
