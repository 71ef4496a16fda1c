#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/vec2.h"

namespace korvane::testing_support {

// Both coordinates within float rounding of the expected point; `what` names it on failure.
inline void ExpectNear(Vec2 actual, Vec2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
}

}  // namespace korvane::testing_support
