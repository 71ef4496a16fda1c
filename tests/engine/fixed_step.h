#pragma once

#include "engine/fixed_stepper.h"

namespace korvane::testing_support {

// One tick of the fixed clock: what the tests advance the world by.
inline constexpr float kDt = FixedStepper::kStepSeconds;

}  // namespace korvane::testing_support
