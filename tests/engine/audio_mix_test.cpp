/*
 * Checks the mixer's sample arithmetic on small buffers. GainOf turns a float volume into an
 * integer gain, AddScaled adds 16-bit samples times that gain into 32-bit sums, and Saturate
 * brings the sums back to 16 bits in one last step. AddClip does the adding for a clip that may
 * loop, and moves the caller's position on so that the next block continues from there.
 */
#include "engine/audio/mix.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace korvane {
namespace {

// Two voices added at full gain and saturated into one output sample.
std::int16_t MixTwo(std::int16_t a, std::int16_t b) {
    // Starts at zero because AddScaled adds to what the sum already holds.
    std::vector<std::int32_t> sum(1, 0);
    AddScaled(sum, std::vector<std::int16_t>{a}, kUnityGain);
    AddScaled(sum, std::vector<std::int16_t>{b}, kUnityGain);
    std::vector<std::int16_t> out(1);
    Saturate(sum, out);
    return out[0];
}

// 20000 + 20000 is 40000, which would wrap to -25536 in 16 bits. 32767 - 32768 is -1 and passes
// unchanged, since only the finished sum is limited.
TEST(AudioMixTest, TwoVoicesSumAndSaturateInsteadOfWrapping) {
    const struct {
        std::int16_t a, b, expected;
    } cases[] = {
        {1000, 2000, 3000},     {-1000, 400, -600},        {20000, 20000, 32767},
        {-20000, -20000, -32768}, {32767, 32767, 32767}, {-32768, -32768, -32768},
        {32767, -32768, -1},
    };
    for (const auto& c : cases) EXPECT_EQ(MixTwo(c.a, c.b), c.expected) << c.a << " + " << c.b;
}

TEST(AudioMixTest, VolumeScalesEverySampleAndIsClamped) {
    const struct {
        float volume;
        int gain;
    } gains[] = {{1.0f, kUnityGain}, {0.5f, kUnityGain / 2}, {0.0f, 0}, {3.0f, kUnityGain}, {-1.0f, 0},
                 {std::numeric_limits<float>::quiet_NaN(), 0}};
    // NaN compares false with everything, so it needs a row of its own beside the values above 1
    // and below 0.
    for (const auto& g : gains) EXPECT_EQ(GainOf(g.volume), g.gain) << g.volume;

    // The odd values show the rounding: at half volume 32767 gives 16383.5 and becomes 16384, 3
    // gives 1.5 and becomes 2, and -3 gives -1.5 and becomes -1.
    const std::vector<std::int16_t> samples = {1000, -1000, 32767, -32768, 3, -3};
    const struct {
        float volume;
        std::vector<std::int32_t> expected;
    } cases[] = {
        {1.0f, {1000, -1000, 32767, -32768, 3, -3}},
        {0.5f, {500, -500, 16384, -16384, 2, -1}},  // halves round up
        {0.25f, {250, -250, 8192, -8192, 1, -1}},
        {0.0f, {0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        std::vector<std::int32_t> sum(samples.size(), 0);
        EXPECT_EQ(AddScaled(sum, samples, GainOf(c.volume)), samples.size());
        EXPECT_EQ(sum, c.expected) << c.volume;
    }
}

TEST(AudioMixTest, AddsOnlyAsManyAsBothHold) {
    std::vector<std::int32_t> sum = {1, 1, 1};
    // The fourth sample, 8, has no place in the sum and is dropped; the result is the number of
    // samples added.
    EXPECT_EQ(AddScaled(sum, std::vector<std::int16_t>{5, 6, 7, 8}, kUnityGain), 3u);
    EXPECT_EQ(sum, (std::vector<std::int32_t>{6, 7, 8}));
    EXPECT_EQ(AddScaled(std::span(sum).first(1), std::vector<std::int16_t>{}, kUnityGain), 0u);
    EXPECT_EQ(sum[0], 6);
}

TEST(AudioMixTest, ALoopWrapsToItsStartWithoutAGap) {
    const std::vector<std::int16_t> clip = {1, 2, 3};
    std::vector<std::int32_t> sum(8, 0);
    std::size_t position = 1;
    EXPECT_TRUE(AddClip(sum, clip, position, kUnityGain, true));
    EXPECT_EQ(sum, (std::vector<std::int32_t>{2, 3, 1, 2, 3, 1, 2, 3}));
    // The position stays at the clip's end, 3, and is not set back to 0; the next call wraps it
    // and begins with sample 1.
    EXPECT_EQ(position, 3u);
    std::vector<std::int32_t> next(2, 0);
    EXPECT_TRUE(AddClip(next, clip, position, kUnityGain, true));
    EXPECT_EQ(next, (std::vector<std::int32_t>{1, 2})) << "the next block goes on where this one stopped";
}

TEST(AudioMixTest, AClipThatDoesNotLoopEndsAndLeavesTheRestAlone) {
    const std::vector<std::int16_t> clip = {5, 6};
    // The result says whether the clip has more to play. Two samples into a block of two give
    // false at once, not one block later.
    const struct {
        std::size_t sumSize;
        std::size_t position;
        bool playing;
        std::vector<std::int32_t> expected;
    } cases[] = {
        {4, 0, false, {5, 6, 0, 0}},
        {2, 0, false, {5, 6}},  // ends exactly with the block
        {1, 0, true, {5}},
        {3, 2, false, {0, 0, 0}},  // already over
    };
    for (const auto& c : cases) {
        std::vector<std::int32_t> sum(c.sumSize, 0);
        std::size_t position = c.position;
        EXPECT_EQ(AddClip(sum, clip, position, kUnityGain, false), c.playing) << c.sumSize << " from " << c.position;
        EXPECT_EQ(sum, c.expected) << c.sumSize << " from " << c.position;
    }
    std::vector<std::int32_t> sum(4, 0);
    std::size_t position = 0;
    // An empty clip gives a loop nothing to move forward by, so it has to end even though looping
    // is asked for.
    EXPECT_FALSE(AddClip(sum, std::vector<std::int16_t>{}, position, kUnityGain, true)) << "an empty loop never spins";
}

}  // namespace
}  // namespace korvane
