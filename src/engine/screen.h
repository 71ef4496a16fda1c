#pragma once

namespace korvane {

// Facts about the display the game runs on, in physical pixels.
struct ScreenInfo {
    int width = 1920;
    int height = 1080;
    float dpi = 96.0f;
    int targetFrameRate = 60;
    bool keepAwake = false;
};

// The run's screen; the window back end keeps it up to date, tests set it directly.
ScreenInfo& Screen();

}  // namespace korvane
