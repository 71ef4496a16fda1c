/*
 * Checks the weighted index draw and the float range draw. Both use the one shared generator, so
 * each test seeds it first to get the same numbers on every run.
 */
#include "data/random_extensions.h"

#include <gtest/gtest.h>

#include <array>

#include "engine/random.h"

namespace korvane {
namespace {

TEST(RandomExtensions, DrawsFollowTheProbabilities) {
    Random::Shared().Seed(7);
    std::array<int, 3> counts{};
    const int draws = 20000;
    // A negative result would become a huge index in the cast, and at() throws for it instead of
    // writing outside the array.
    for (int i = 0; i < draws; ++i) ++counts.at(static_cast<std::size_t>(RandomExtensions::RandomDependOnProbability({0.5f, 0.0f, 0.5f})));
    EXPECT_EQ(counts[1], 0) << "a probability of 0 is never drawn";
    // The standard deviation here is about 0.0035, so 0.02 leaves ample room.
    EXPECT_NEAR(counts[0] / static_cast<double>(draws), 0.5, 0.02);
    EXPECT_NEAR(counts[2] / static_cast<double>(draws), 0.5, 0.02);
}

TEST(RandomExtensions, EdgeListsStayInRange) {
    Random::Shared().Seed(11);
    for (int i = 0; i < 2000; ++i) {
        EXPECT_LE(RandomExtensions::RandomDependOnProbability({0.85f, 0.15f}), 1);
        // When no entry has any weight, or there are no entries, the result is index 0; callers
        // with an empty list must not index with it.
        EXPECT_EQ(RandomExtensions::RandomDependOnProbability({0.0f, 0.0f, 0.0f, 0.0f}), 0);
        EXPECT_EQ(RandomExtensions::RandomDependOnProbability({}), 0);
    }
}

TEST(RandomExtensions, FallsBackToZeroBeyondTheBands) {
    Random::Shared().Seed(3);
    int beyond = 0;
    for (int i = 0; i < 5000; ++i) beyond += RandomExtensions::RandomDependOnProbability({0.0f, 0.1f}) == 0 ? 1 : 0;
    // 90% of draws land past the only band and fall back to index 0.
    EXPECT_NEAR(beyond / 5000.0, 0.9, 0.03);
}

TEST(RandomExtensions, RangeIsHalfOpenAndSeeded) {
    Random::Shared().Seed(5);
    float first = RandomExtensions::RandomRange(2.0f, 3.0f);
    for (int i = 0; i < 5000; ++i) {
        const float v = RandomExtensions::RandomRange(2.0f, 3.0f);
        EXPECT_GE(v, 2.0f);
        EXPECT_LT(v, 3.0f);
    }
    // Seeding again restarts the sequence, so this draw must equal the first one exactly.
    Random::Shared().Seed(5);
    EXPECT_EQ(RandomExtensions::RandomRange(2.0f, 3.0f), first) << "same seed, same draw";
}

}  // namespace
}  // namespace korvane
