/*
 * Checks how a sound is stretched or squeezed to a pitch by linear interpolation. The pitch is
 * first clamped, then the output length follows from the input frames divided by it, and the
 * output frames are spread over the input with each channel treated separately. The tests look at
 * the lengths, at a ramp whose resampled values are easy to predict, and at the frequency of a
 * tone.
 */
#include "engine/audio/resample.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace korvane {
namespace {

TEST(AudioResampleTest, FrameCountIsTheLengthOverThePitch) {
    // Fractions go up in these cases: 1000 / 1.5 = 666.7 gives 667, and 100 at the clamped pitch
    // of 8 is 12.5 and gives 13. Three frames at pitch 8 would be 0.375 of a frame but still give
    // one, while no frames stay none.
    const struct {
        std::size_t frames;
        float pitch;
        std::size_t expected;
    } cases[] = {
        {44100, 1.0f, 44100}, {44100, 2.0f, 22050}, {44100, 0.5f, 88200}, {1000, 1.5f, 667},
        {1000, 0.8f, 1250},   {3, 8.0f, 1},         {0, 2.0f, 0},         {100, 100.0f, 13},  // clamped to 8
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResampledFrameCount(c.frames, c.pitch), c.expected) << c.frames << " at " << c.pitch;
}

// The range is 1/8 to 8. Infinity does not count as a very high pitch to be held at 8 but as
// nonsense, and gives 1 as NaN does.
TEST(AudioResampleTest, PitchIsClampedAndNonsenseIsOne) {
    EXPECT_EQ(ClampPitch(1.5f), 1.5f);
    EXPECT_EQ(ClampPitch(0.0f), 0.125f);
    EXPECT_EQ(ClampPitch(-2.0f), 0.125f);
    EXPECT_EQ(ClampPitch(50.0f), 8.0f);
    EXPECT_EQ(ClampPitch(std::numeric_limits<float>::quiet_NaN()), 1.0f);
    EXPECT_EQ(ClampPitch(std::numeric_limits<float>::infinity()), 1.0f);
}

TEST(AudioResampleTest, StereoFramesChangeLengthByTheRatioAndKeepTheirSides) {
    // Left rises, right falls: a ramp stays a ramp under linear interpolation.
    std::vector<std::int16_t> samples;
    // 1001 frames give 1000 steps of 10, so the ramp ends exactly at 10000 and fits in 16 bits.
    const int frames = 1001;
    for (int i = 0; i < frames; ++i) {
        samples.push_back(static_cast<std::int16_t>(i * 10));
        samples.push_back(static_cast<std::int16_t>(-i * 10));
    }
    for (float pitch : {2.0f, 0.5f, 1.25f}) {
        const auto out = ResampleFrames(samples, 2, pitch);
        const std::size_t outFrames = out.size() / 2;
        ASSERT_EQ(out.size() % 2, 0u);
        EXPECT_EQ(outFrames, ResampledFrameCount(frames, pitch));
        EXPECT_EQ(out.front(), 0);
        EXPECT_EQ(out[out.size() - 2], 10000) << "the last frame lands on the last input frame";
        for (std::size_t i = 0; i < outFrames; ++i) {
            // First and last output frames sit on the first and last input frames, so there are
            // outFrames - 1 steps between 0 and 10000. The tolerance of 1 is for rounding to whole
            // samples.
            const double expected = 10000.0 * static_cast<double>(i) / static_cast<double>(outFrames - 1);
            ASSERT_NEAR(out[2 * i], expected, 1.0) << "pitch " << pitch << " frame " << i;
            ASSERT_EQ(out[2 * i + 1], -out[2 * i]) << "the right side is resampled on its own";
        }
    }
}

TEST(AudioResampleTest, PitchOneCopiesAndEmptyInputGivesNothing) {
    // The two ends of the 16-bit range are included because they are the first to suffer if pitch
    // 1 went through arithmetic instead of a plain copy.
    const std::vector<std::int16_t> samples = {1, -2, 300, -32768, 32767};
    EXPECT_EQ(ResampleFrames(samples, 1, 1.0f), samples);
    EXPECT_TRUE(ResampleFrames({}, 1, 2.0f).empty());
    // With zero channels there is no frame size to divide by, so the result must be empty even
    // though samples were given.
    EXPECT_TRUE(ResampleFrames(samples, 0, 2.0f).empty());
}

TEST(AudioResampleTest, DoublingThePitchDoublesTheFrequencyOfATone) {
    // 100 Hz at 44.1 kHz crosses zero upwards 100 times a second; at pitch 2, 200 times.
    std::vector<std::int16_t> tone;
    for (int i = 0; i < 44100; ++i)
        tone.push_back(static_cast<std::int16_t>(std::lround(10000.0 * std::sin(6.283185307179586 * 100.0 * i / 44100.0))));
    // One second of tone becomes 22050 samples, or half a second at the same rate.
    const auto faster = ResampleFrames(tone, 1, 2.0f);
    int crossings = 0;
    // An upward crossing is a negative sample followed by one that is not negative. The tone
    // starts at zero with nothing before it, so that first rise is not counted, which the
    // tolerance of 1 allows for.
    for (std::size_t i = 1; i < faster.size(); ++i) crossings += faster[i - 1] < 0 && faster[i] >= 0;
    EXPECT_NEAR(crossings, 100, 1) << "half a second holds 100 cycles of 200 Hz";
}

}  // namespace
}  // namespace korvane
