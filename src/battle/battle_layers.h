#pragma once

namespace korvane {

// Sorting layers of the battle's world drawables, back to front.
struct BattleLayers {
    static constexpr int GROUND = 0;      // cracks, scorch marks
    static constexpr int ARROW_LAND = 5;  // arrows stuck in the ground
    static constexpr int UNITS = 10;      // soldiers, ordered by height
    static constexpr int EFFECTS = 20;    // flying projectiles, blasts, lightning
};

}  // namespace korvane
