#pragma once

namespace korvane {

class DeviceExtensions {
public:
    // Screen diagonal from its pixel size and dots per inch; 0 when the dpi is unknown.
    static float DeviceDiagonalSizeInInches();
};

}  // namespace korvane
