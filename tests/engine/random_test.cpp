/*
 * Checks the seeded generator through sequences, ranges and averages drawn from fixed seeds, so a
 * run repeats exactly. Integer and float ranges are held to be half open, with the low end
 * included and the high end left out. The range tests draw enough values that missing an end by
 * chance is practically impossible.
 */
#include "engine/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

namespace korvane {
namespace {

TEST(Random, SameSeedSameSequence) {
    Random a(42), b(42), c(43);
    std::vector<std::uint64_t> first, second, other;
    for (int i = 0; i < 32; ++i) {
        first.push_back(a.NextU64());
        second.push_back(b.NextU64());
        other.push_back(c.NextU64());
    }
    EXPECT_EQ(first, second);
    EXPECT_NE(first, other);

    a.Seed(42);
    EXPECT_EQ(a.NextU64(), first[0]) << "reseeding starts over";
}

TEST(Random, IntRangeStaysInsideAndCoversEveryValue) {
    struct Case {
        int min, max;
    };
    const Case cases[] = {{0, 2}, {-3, 4}, {10, 11}, {0, 7}, {-100, -90}};
    Random random(7);
    for (const Case& c : cases) {
        std::set<int> seen;
        // The widest case holds ten values, so the chance that 2000 draws miss one is about 10 *
        // 0.9^2000, practically zero.
        for (int i = 0; i < 2000; ++i) {
            const int v = random.Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            seen.insert(v);
        }
        EXPECT_EQ(static_cast<int>(seen.size()), c.max - c.min) << c.min << ".." << c.max;
    }
    // An empty or reversed range has no value to draw, and gives its low end back.
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, 2), 5);
}

TEST(Random, IntRangeHandlesTheWholeIntSpan) {
    Random random(1);
    bool negative = false, positive = false;
    for (int i = 0; i < 200; ++i) {
        // The span INT_MAX - INT_MIN is 2^32 - 1, more than an int holds, so a width worked out in
        // int would overflow.
        const int v = random.Range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
        negative |= v < 0;
        positive |= v > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST(Random, FloatRangeIsHalfOpen) {
    Random random(9);
    float low = 1e9f, high = -1e9f;
    for (int i = 0; i < 20000; ++i) {
        const float v = random.Range(-1.0f, 1.0f);
        ASSERT_GE(v, -1.0f);
        ASSERT_LT(v, 1.0f);
        low = std::min(low, v);
        high = std::max(high, v);
    }
    EXPECT_LT(low, -0.99f);
    EXPECT_GT(high, 0.99f);
    // A span so narrow that rounding lands on the top end.
    for (int i = 0; i < 1000; ++i) ASSERT_LT(random.Range(1.0f, 1.0000001f), 1.0000001f);
}

TEST(Random, ValueIsInTheUnitInterval) {
    Random random(3);
    double sum = 0.0;
    for (int i = 0; i < 10000; ++i) {
        const double v = random.Value();
        ASSERT_GE(v, 0.0);
        ASSERT_LT(v, 1.0);
        sum += v;
    }
    // The mean of 10000 even draws strays by about 0.003, so 0.02 leaves wide room.
    EXPECT_NEAR(sum / 10000.0, 0.5, 0.02);
}

}  // namespace
}  // namespace korvane
