/*
 * Checks how FixedStepper turns uneven frame times into whole steps of a sixtieth of a second.
 * Advance adds the frame's time, returns how many steps are due up to a cap, and keeps the
 * fraction for later calls; time beyond the cap is dropped.
 */
#include "engine/fixed_stepper.h"

#include <gtest/gtest.h>

#include <vector>

namespace korvane {
namespace {

TEST(FixedStepper, TurnsFrameTimeIntoSteps) {
    struct Case {
        const char* what;
        std::vector<double> frames;
        std::vector<int> steps;
    };
    // Four frames of 0.005 s make 0.02 s, which first passes 1/60 s at the fourth. A frame of 4.5
    // steps runs 4 and keeps the half, so another half step completes one more.
    const Case cases[] = {
        {"one step per 60 Hz frame", {1.0 / 60, 1.0 / 60, 1.0 / 60}, {1, 1, 1}},
        {"two per 30 Hz frame", {1.0 / 30, 1.0 / 30}, {2, 2}},
        {"120 Hz frames add up", {1.0 / 120, 1.0 / 120, 1.0 / 120, 1.0 / 120}, {0, 1, 0, 1}},
        {"small frames accumulate", {0.005, 0.005, 0.005, 0.005}, {0, 0, 0, 1}},
        {"a stall runs at most four steps", {1.0, 1.0 / 60}, {4, 1}},
        {"just over the cap keeps the remainder", {4.5 / 60, 0.5 / 60}, {4, 1}},
        {"zero and negative time add nothing", {0.0, -1.0, 1.0 / 60}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        FixedStepper stepper;
        std::vector<int> steps;
        for (double frame : c.frames) steps.push_back(stepper.Advance(frame));
        EXPECT_EQ(steps, c.steps) << c.what;
    }
}

// Without dropping the excess, one second would leave 56 steps waiting, and the following frames
// would each run the maximum to catch up.
TEST(FixedStepper, StallDropsTheExcessTime) {
    FixedStepper stepper;
    EXPECT_EQ(stepper.Advance(1.0), 4);
    EXPECT_LT(stepper.Leftover(), 1.0);
    EXPECT_EQ(stepper.Advance(0.0), 0) << "the dropped time does not come back later";
}

TEST(FixedStepper, LeftoverIsTheFractionOfAStep) {
    FixedStepper stepper;
    stepper.Advance(1.5 / 60);
    // Leftover is measured in steps, not seconds: half a step is 0.5, not 0.0083.
    EXPECT_NEAR(stepper.Leftover(), 0.5, 1e-6);
}

// Half a second is 30 steps, of which a cap of 2 lets 2 through; a cap of 100 does not interfere
// with the 60 steps of a full second.
TEST(FixedStepper, CapCanBeChosen) {
    FixedStepper stepper(2);
    EXPECT_EQ(stepper.Advance(0.5), 2);
    FixedStepper generous(100);
    EXPECT_EQ(generous.Advance(1.0), 60);
}

}  // namespace
}  // namespace korvane
