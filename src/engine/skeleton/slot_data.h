#pragma once

#include <string>

#include "engine/skeleton/rgba.h"

namespace korvane {

// A place on a bone where one attachment at a time is drawn. Slots are drawn in index
// order, back to front.
struct SlotData {
    int index = 0;
    std::string name;
    int bone = 0;
    std::string attachment;  // shown in the setup pose; empty for none
    Rgba color;
};

}  // namespace korvane
