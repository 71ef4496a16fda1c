/*
 * Divides width and height by the dpi and takes the hypotenuse: 1920 x 1080 at 160 dpi is 12 x
 * 6.75 inches, about 13.8.
 */
#include "data/device_extensions.h"

#include <cmath>

#include "engine/screen.h"

namespace korvane {

float DeviceExtensions::DeviceDiagonalSizeInInches() {
    const ScreenInfo& screen = Screen();
    if (screen.dpi <= 0.0f) return 0.0f;
    const float width = static_cast<float>(screen.width) / screen.dpi;
    const float height = static_cast<float>(screen.height) / screen.dpi;
    return std::sqrt(width * width + height * height);
}

}  // namespace korvane
