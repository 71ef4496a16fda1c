#pragma once

namespace korvane {

// Turns real elapsed time into fixed logic steps of 1/60 s. A drawn frame runs at most
// maxStepsPerFrame steps; time beyond that is dropped, so a stall slows the game down for
// a moment instead of making it jump.
class FixedStepper {
public:
    static constexpr double kStep = 1.0 / 60.0;
    static constexpr float kStepSeconds = static_cast<float>(kStep);

    explicit FixedStepper(int maxStepsPerFrame = 4) : maxSteps_(maxStepsPerFrame) {}

    // Adds the real time since the last call; returns the steps to run now.
    int Advance(double realSeconds);
    // Fraction of a step left over, for drawing between two steps.
    double Leftover() const { return accumulated_ / kStep; }

private:
    int maxSteps_;
    double accumulated_ = 0.0;
};

}  // namespace korvane
