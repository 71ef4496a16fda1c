#pragma once

#include <vector>

#include "engine/event.h"

namespace korvane {

// The home scene's guided first steps. isOn is set while one of them runs; the merge
// tutorial announces its start with the camp slots that stay usable, and its end.
class Tutorial {
public:
    static bool isOn;
    static Event<const std::vector<int>&> onPlayMerge;
    static Event<> onStopMerge;
};

}  // namespace korvane
