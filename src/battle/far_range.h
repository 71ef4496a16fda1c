#pragma once

#include "engine/vec2.h"

namespace korvane {

// The range test of the shooters: the reach varies between range - 1 and range, drawn
// anew for each test, the same in every direction.
bool IsInFarRange(Vec2 targetDirection, float attackRangeMax);

}  // namespace korvane
