#pragma once

namespace korvane {

// The player's game model.
class MainModel {
public:
    // Tablet-shaped or tablet-sized screens scale the home screen differently.
    static bool isTabletScreen();
};

}  // namespace korvane
