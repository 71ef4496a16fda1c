#pragma once

#include <functional>
#include <string>

#include "engine/object_ref.h"
#include "engine/routine.h"

namespace korvane {

class Text;

// The number labels' count-up: from one whole number to another in steps, one step every
// duration / (to - from) * step seconds. When that is shorter than a frame, it takes a
// step a frame, as many units as keep the count near duration (whole units, so a count
// just above one unit a frame takes up to twice as long). The label shows show(number)
// at the start and after every step; a count to a number not above the start shows the
// start and ends.
Routine CountUpLabel(ComponentRef<Text> label, int from, int to, int step, float duration, float frameSeconds,
                     std::function<std::string(int)> show);

// "x1200": how reward labels show a count.
std::string TimesText(int number);

}  // namespace korvane
