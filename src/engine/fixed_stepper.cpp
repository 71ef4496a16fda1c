#include "engine/fixed_stepper.h"

namespace korvane {

int FixedStepper::Advance(double realSeconds) {
    if (realSeconds > 0.0) accumulated_ += realSeconds;
    int steps = 0;
    // The small allowance keeps a frame of exactly 1/60 s from rounding down to no step.
    while (accumulated_ + 1e-9 >= kStep && steps < maxSteps_) {
        accumulated_ -= kStep;
        ++steps;
    }
    if (steps == maxSteps_ && accumulated_ >= kStep) accumulated_ = 0.0;
    if (accumulated_ < 0.0) accumulated_ = 0.0;
    return steps;
}

}  // namespace korvane
