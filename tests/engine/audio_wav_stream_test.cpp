/*
 * Checks how WavStream turns WAV files into 16-bit samples: in pieces through Open and Read, or in
 * one go through ReadAll, which also converts to a given output format. Test files are written to
 * a temporary directory first. Counting clips, in which neighbouring frames differ, expose a lost
 * or repeated frame, while constant clips make the expected value of a conversion easy to state.
 */
#include "engine/audio/wav_stream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "audio_test_clip.h"
#include "temp_dir.h"

namespace korvane {
namespace {

using testing_support::Samples16;
using testing_support::WriteWavBytes;

constexpr PcmFormat kStereo44k{44100, 2};

// With 7-frame blocks the 50 frames split into seven full blocks and one single frame, so the loop
// seam falls inside a read as well as next to a short block.
TEST(AudioWavStreamTest, StreamsAcrossBlockBoundariesAndLoopsSampleForSample) {
    TempDir dir("wav-stream");
    constexpr std::size_t kFrames = 50;
    testing_support::WriteCountingWav(dir / "count.wav", kFrames);
    std::string why;
    // Blocks of 7 frames and reads of 3: neither divides the file.
    const auto stream = WavStream::Open(dir / "count.wav", 2, true, &why, 7);
    ASSERT_TRUE(stream) << why;
    std::vector<std::int16_t> played;
    // The bound is 2 * 50 * 7 / 2 = 350 samples, or 175 frames. Reads of 6 samples pass it after
    // 59 rounds, at 354 samples.
    while (played.size() < 2 * kFrames * 7 / 2) {
        std::vector<std::int16_t> out(2 * 3);
        // A looping stream has to fill the whole buffer even when the file ends in the middle of
        // it.
        ASSERT_EQ(stream->Read(out), out.size());
        played.insert(played.end(), out.begin(), out.end());
    }
    EXPECT_EQ(testing_support::CountingMismatches(played, kFrames), 0) << "three and a half passes, no seam";
    EXPECT_FALSE(stream->Ended());
}

// The 10 frames arrive as blocks of 4, 4 and 2, and one read for 16 frames crosses them all. Read
// counts samples, not frames, so it returns 20. The stream counts as ended right after that short
// read, without needing another one that returns 0. No reason string is asked for here.
TEST(AudioWavStreamTest, AStreamThatDoesNotLoopEndsWithItsFile) {
    TempDir dir("wav-stream-end");
    testing_support::WriteCountingWav(dir / "count.wav", 10);
    const auto stream = WavStream::Open(dir / "count.wav", 2, false, nullptr, 4);
    ASSERT_TRUE(stream);
    std::vector<std::int16_t> out(2 * 16);
    EXPECT_EQ(stream->Read(out), 2u * 10u);
    EXPECT_TRUE(stream->Ended());
    EXPECT_EQ(stream->Read(out), 0u);
}

TEST(AudioWavStreamTest, OtherLayoutsAreConvertedToTheOutputs) {
    TempDir dir("wav-stream-convert");
    const float half = 0.5f;
    std::string floats;
    // 2000 floats make 1000 stereo frames; their raw bytes are appended as they lie in memory.
    for (int i = 0; i < 2 * 1000; ++i) floats.append(reinterpret_cast<const char*>(&half), sizeof half);
    // 8-bit WAV samples are unsigned around 128, so 0xC0 gives (192 - 128) * 256 = 16384. Float
    // 0.5 is half of full scale, also about 16384. The frame counts scale with the rates: 1000 *
    // 44100 / 22050 = 2000 and 1000 * 44100 / 88200 = 500.
    const struct {
        const char* name;
        testing_support::TestWavFormat format;
        std::string data;
        std::size_t frames;  // at the output's rate
        std::int16_t middle;  // a sample from the middle, on both sides
    } cases[] = {
        {"mono", {1, 44100, 16, 1}, Samples16(std::vector<std::int16_t>(1000, 12000)), 1000, 12000},
        {"8-bit", {1, 44100, 8, 1}, std::string(1000, static_cast<char>(0xC0)), 1000, 16384},
        {"float", {2, 44100, 32, 3}, floats, 1000, 16384},
        {"half rate", {2, 22050, 16, 1}, Samples16(std::vector<std::int16_t>(2 * 1000, -7000)), 2000, -7000},
        {"double rate", {2, 88200, 16, 1}, Samples16(std::vector<std::int16_t>(2 * 1000, 300)), 500, 300},
    };
    for (const auto& c : cases) {
        const auto file = dir / (std::string(c.name) + ".wav");
        WriteWavBytes(file, c.format, c.data);
        std::string why;
        const auto samples = WavStream::ReadAll(file, kStereo44k, &why);
        ASSERT_TRUE(samples) << c.name << ": " << why;
        EXPECT_EQ(samples->size(), 2 * c.frames) << c.name;
        // Dividing by 4 before doubling keeps the index even, so it names a left sample and the
        // next one is the right sample of the same frame: 2000 samples give index 1000.
        const std::size_t middle = samples->size() / 4 * 2;
        // The tolerance of 1 leaves room for rounding, such as a full scale of 32767 or 32768.
        EXPECT_NEAR((*samples)[middle], c.middle, 1) << c.name;
        EXPECT_EQ((*samples)[middle + 1], (*samples)[middle]) << c.name << ": both sides";
    }
}

// The 24-bit and 64-bit files hold ten whole frames each (60 / 6 and 80 / 8), so it is the sample
// layout that gets them refused. An empty data chunk is fine for WavInfo::Read but not for a
// stream, which would have nothing to play or loop.
TEST(AudioWavStreamTest, RefusesWhatItCannotPlayWithAReason) {
    TempDir dir("wav-stream-bad");
    WriteWavBytes(dir / "deep.wav", {2, 44100, 24, 1}, std::string(60, '\1'));
    WriteWavBytes(dir / "double.wav", {1, 44100, 64, 3}, std::string(80, '\0'));
    WriteWavBytes(dir / "empty.wav", {2, 44100, 16, 1}, "");
    std::ofstream(dir / "text.wav") << "no sound in here";
    const struct {
        const char* file;
        const char* why;
    } cases[] = {
        {"deep.wav", "cannot be loaded: it has 24-bit samples in 6-byte frames, which cannot be played"},
        {"double.wav", "cannot be loaded: it has 64-bit samples in 8-byte frames, which cannot be played"},
        {"empty.wav", "cannot be loaded: it has no frames"},
        {"text.wav", "cannot be loaded: it is no RIFF WAVE file"},
        {"absent.wav", "cannot be loaded: it cannot be opened"},
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_FALSE(WavStream::Open(dir / c.file, 2, true, &why)) << c.file;
        EXPECT_EQ(why, c.why) << c.file;
    }
    // 4000 Hz would need a factor of 44100 / 4000, about 11, which is over the limit of eight.
    testing_support::WriteTestWav(dir / "slow.wav", 100, 1, 4000);
    std::string why;
    EXPECT_FALSE(WavStream::ReadAll(dir / "slow.wav", kStereo44k, &why)) << "more than eight times up";
    EXPECT_EQ(why, "cannot be loaded: its rate of 4000 Hz is too far from 44100 Hz");
}

}  // namespace
}  // namespace korvane
