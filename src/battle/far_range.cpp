/*
 * Checks a target's distance; with range 5 and a draw of 0.3 the limit is 4.3.
 */
#include "battle/far_range.h"

#include "data/random_extensions.h"

namespace korvane {

bool IsInFarRange(Vec2 targetDirection, float attackRangeMax) {
    return targetDirection.Length() <= attackRangeMax + RandomExtensions::RandomRange(0.0f, 1.0f) - 1.0f;
}

}  // namespace korvane
