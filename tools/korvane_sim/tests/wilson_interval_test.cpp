#include "korvane_sim/wilson_interval.h"

#include <gtest/gtest.h>

#include <string>

namespace korvane::sim {
namespace {

// Worked out from the score interval: with z = 1.96, n trials and p = successes / n, the
// centre is (p + z²/2n) / (1 + z²/n) and the half width z / (1 + z²/n) · √(p(1 − p)/n + z²/4n²).
// 0 of 10: centre 0.19208 / 1.38416 = 0.138770, half width 1.41602 · 0.0980 = 0.138770.
struct IntervalCase {
    int successes;
    int trials;
    double low;
    double high;
};
constexpr IntervalCase kCases[] = {
    {0, 10, 0.0, 0.277540},       // none: the low end stays at 0, not below
    {10, 10, 0.722460, 1.0},      // all: the high end stays at 1, not above
    {5, 10, 0.236590, 0.763410},  // half: symmetric about one half
    {9, 20, 0.258195, 0.657918},  // not symmetric about the rate 0.45
    {1, 1, 0.206543, 1.0},        // one trial says little
    {1, 1000, 0.000177, 0.005643},
    {999, 1000, 0.994357, 0.999823},
    {0, 0, 0.0, 1.0},  // no trials: anything is possible
};

TEST(WilsonInterval, MatchesWorkedValues) {
    for (const IntervalCase& c : kCases) {
        SCOPED_TRACE(std::to_string(c.successes) + " of " + std::to_string(c.trials));
        const RateInterval interval = WilsonInterval(c.successes, c.trials);
        EXPECT_NEAR(interval.low, c.low, 1e-6);
        EXPECT_NEAR(interval.high, c.high, 1e-6);
    }
}

TEST(WilsonInterval, HoldsTheRateAndNarrowsWithMoreTrials) {
    double previousWidth = 1.0;
    for (const int trials : {4, 40, 400, 4000}) {
        SCOPED_TRACE(trials);
        const int successes = trials / 4;
        const RateInterval interval = WilsonInterval(successes, trials);
        EXPECT_LT(interval.low, 0.25);
        EXPECT_GT(interval.high, 0.25);
        EXPECT_LT(interval.high - interval.low, previousWidth);
        previousWidth = interval.high - interval.low;
    }
}

}  // namespace
}  // namespace korvane::sim
