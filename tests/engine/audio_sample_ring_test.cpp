/*
 * Checks a fixed-size first-in, first-out buffer of samples. Write takes as many as fit and
 * returns that number, Front shows the oldest samples up to the wrap, and Consume frees them, so
 * emptying the ring can take more than one round.
 */
#include "engine/audio/sample_ring.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace korvane {
namespace {

// Everything the ring holds, oldest first, taken out.
std::vector<std::int16_t> TakeAll(SampleRing& ring) {
    // The samples are copied out before Consume gives up their places.
    std::vector<std::int16_t> out;
    while (ring.Size() > 0) {
        const auto front = ring.Front();
        out.insert(out.end(), front.begin(), front.end());
        ring.Consume(front.size());
    }
    return out;
}

TEST(AudioSampleRingTest, KeepsTheOrderAcrossTheWrapAndRefusesWhatDoesNotFit) {
    // Of the first four samples only the 4 is left, next to the end of the storage. The second
    // write puts 5 in the last place and 6, 7, 8 at the start and drops 9, so Front shows just 4
    // and 5.
    SampleRing ring(5);
    EXPECT_EQ(ring.Write(std::vector<std::int16_t>{1, 2, 3, 4}), 4u);
    ring.Consume(3);
    EXPECT_EQ(ring.Write(std::vector<std::int16_t>{5, 6, 7, 8, 9}), 4u) << "room for four only";
    EXPECT_EQ(ring.Free(), 0u);
    EXPECT_EQ(ring.Front().size(), 2u) << "the part before the wrap";
    EXPECT_EQ(TakeAll(ring), (std::vector<std::int16_t>{4, 5, 6, 7, 8}));
    EXPECT_EQ(ring.Write(std::vector<std::int16_t>{10, 11}), 2u);
    EXPECT_EQ(TakeAll(ring), (std::vector<std::int16_t>{10, 11}));
}

TEST(AudioSampleRingTest, ConsumeAndClearNeverGoPastWhatIsHeld) {
    SampleRing ring(4);
    ring.Write(std::vector<std::int16_t>{1, 2, 3});
    // Asking for more than is held must stop at empty; taking 10 from 3 without a limit would make
    // an unsigned size wrap.
    ring.Consume(10);
    EXPECT_EQ(ring.Size(), 0u);
    ring.Write(std::vector<std::int16_t>{4, 5});
    ring.Clear();
    EXPECT_EQ(ring.Free(), 4u);
    EXPECT_TRUE(ring.Front().empty());
    // A ring with no room at all is allowed, and each call on it must work without a place to
    // point to.
    SampleRing none(0);
    EXPECT_EQ(none.Write(std::vector<std::int16_t>{1}), 0u);
    none.Consume(1);
    EXPECT_TRUE(none.Front().empty());
}

}  // namespace
}  // namespace korvane
