#include "battle/percent.h"

#include <gtest/gtest.h>

#include <limits>

namespace korvane {
namespace {

// Damages and healths scaled by content percentages stay inside 32 bits at both ends.
TEST(Percent, TruncatesAndSaturatesInsteadOfOverflowing) {
    constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
    const struct {
        int value;
        int percent;
        int expected;
    } cases[] = {
        {101, 150, 151}, {10, 33, 3},       {-10, 33, -3},        {kMax, 35, 751619276},
        {kMax, kMax, kMax}, {kMax, kMin, kMin}, {558345748, 35, 195421011}, {kMin, 100, kMin},
    };
    for (const auto& c : cases) EXPECT_EQ(Percent(c.value, c.percent), c.expected) << c.value << " x " << c.percent << "%";
}

}  // namespace
}  // namespace korvane
