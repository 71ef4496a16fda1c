#pragma once

#include <filesystem>

#include "engine/test_driver.h"

namespace korvane {

class World;

// What the app loop drives besides the game logic: a window, an off-screen picture, or
// nothing (headless).
class FrontEnd {
public:
    virtual ~FrontEnd() = default;
    // Takes the platform's events into the world; false when the player asked to quit.
    virtual bool Pump(World& world) = 0;
    // Draws the current frame.
    virtual void Present(World& world) = 0;
    // True when frames are paced by a display; false runs the logic as fast as it goes.
    virtual bool Realtime() const = 0;
    // Draws the current frame and writes it as a PNG.
    virtual DriverResult Screenshot(World& world, const std::filesystem::path& file) = 0;
};

}  // namespace korvane
