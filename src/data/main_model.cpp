#include "data/main_model.h"

#include "data/device_extensions.h"
#include "engine/screen.h"

namespace korvane {

bool MainModel::isTabletScreen() {
    const ScreenInfo& screen = Screen();
    const bool squarish = screen.width > 0 &&
                          static_cast<float>(screen.height) / static_cast<float>(screen.width) >= 0.749f;
    return squarish || DeviceExtensions::DeviceDiagonalSizeInInches() > 6.5f;
}

}  // namespace korvane
