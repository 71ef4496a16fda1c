// Our mixer rendering into memory: what the sound card would be sent, frame for frame.
#include "engine/audio/mixing_audio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "audio_test_clip.h"
#include "engine/content.h"
#include "engine/log.h"
#include "temp_dir.h"

namespace korvane {
namespace {

using testing_support::Samples16;
using testing_support::WriteWavBytes;

// Each test writes its WAV files into its own temporary directory, loads them through content_ and
// reads the mix back with Render. The output is 44100 Hz stereo, the same as the clips most tests
// write, so samples can be compared by exact value with no rate conversion between. dir_ comes
// before content_, which is built from its path.
class MixingAudioTest : public ::testing::Test {
protected:
    // A stereo clip of `frames` frames that holds `value` throughout.
    ClipId Constant(const char* resource, std::size_t frames, std::int16_t value) {
        // The file name gets the ".wav" ending here, while LoadClip is given the resource name
        // without it. The samples are interleaved, so `frames` stereo frames need 2 * frames
        // values.
        WriteWavBytes(dir_ / (std::string(resource) + ".wav"), {2, 44100, 16, 1},
                      Samples16(std::vector<std::int16_t>(2 * frames, value)));
        return audio_.LoadClip(content_, resource);
    }

    // A player of a stereo counting clip (testing_support::CountingSample), started.
    VoiceId PlayCounting(std::size_t frames, bool music, bool loop) {
        // The file must be written before the load below. Music and sound use the same path, and
        // the `music` flag alone decides whether the clip is streamed or loaded as a sound.
        testing_support::WriteCountingWav(dir_ / "audio/count.wav", frames);
        const ClipId clip = music ? audio_.LoadMusic(content_, "audio/count") : audio_.LoadClip(content_, "audio/count");
        const VoiceId voice = audio_.CreateVoice(clip, {1.0f, 1.0f, loop});
        audio_.Play(voice);
        return voice;
    }

    static bool Silent(const std::vector<std::int16_t>& out) {
        return std::all_of(out.begin(), out.end(), [](std::int16_t s) { return s == 0; });
    }

    std::vector<std::int16_t> Render(std::size_t frames) {
        // The buffer starts at 1234 rather than 0, so a sample that the mixer leaves unwritten is
        // not taken for silence and fails the comparisons.
        std::vector<std::int16_t> out(2 * frames, 1234);
        audio_.Render(out);
        return out;
    }

    TempDir dir_{"mixing-audio"};
    Content content_{dir_.Path()};
    MixingAudio audio_{{44100, 2}};
};

TEST_F(MixingAudioTest, SilenceUntilSomethingPlays) {
    EXPECT_TRUE(Silent(Render(3000)));
}

TEST_F(MixingAudioTest, PlayersAddUpAtTheirVolumesAndSaturate) {
    // Both voices loop over 5000 frames while the four cases render 6000, so the mix passes the
    // clip's end. The constant value keeps that wrap out of the expected sums.
    const ClipId clip = Constant("audio/loud", 5000, 20000);
    const VoiceId a = audio_.CreateVoice(clip, {0.5f, 1.0f, true});
    const VoiceId b = audio_.CreateVoice(clip, {0.25f, 1.0f, true});
    audio_.Play(a);
    audio_.Play(b);
    // Each expected level is 20000 * volumeA + 20000 * volumeB, held to the 16-bit range: 10000 +
    // 5000 = 15000, while 20000 + 20000 = 40000 stops at 32767 instead of wrapping to a negative
    // sample.
    const struct {
        float volumeA, volumeB;
        std::int16_t expected;
    } cases[] = {{0.5f, 0.25f, 15000}, {1.0f, 1.0f, 32767}, {0.0f, 0.3f, 6000}, {0.0f, 0.0f, 0}};
    for (const auto& c : cases) {
        // The voices go on playing while their volumes change, and all 1500 frames rendered next
        // must have the new level. A volume that faded in over some frames would fail here.
        audio_.SetVolume(a, c.volumeA);
        audio_.SetVolume(b, c.volumeB);
        const auto out = Render(1500);
        EXPECT_TRUE(std::all_of(out.begin(), out.end(), [&](std::int16_t s) { return s == c.expected; }))
            << c.volumeA << " and " << c.volumeB << " give " << out.front();
    }
}

TEST_F(MixingAudioTest, PitchTwoPlaysInHalfTheFrames) {
    const ClipId clip = Constant("audio/hold", 2000, 1000);
    // The expected length is 2000 frames divided by the pitch, so pitch 4 leaves 500 and pitch 0.5
    // stretches the clip to 4000.
    const struct {
        float pitch;
        std::size_t frames;
    } cases[] = {{1.0f, 2000}, {2.0f, 1000}, {0.5f, 4000}, {4.0f, 500}};
    for (const auto& c : cases) {
        const VoiceId voice = audio_.CreateVoice(clip, {1.0f, c.pitch, false});
        audio_.Play(voice);
        // 5000 frames outlast the longest case of 4000, so even pitch 0.5 leaves 1000 frames in
        // which the silence after the end can be seen.
        const auto out = Render(5000);
        // This counts samples, not frames, hence the 2 * c.frames below. The count then serves as
        // the offset where silence must begin: a gap inside the sound would push some of it past
        // that offset and fail the check.
        const auto sounding = static_cast<std::size_t>(std::count(out.begin(), out.end(), 1000));
        EXPECT_EQ(sounding, 2 * c.frames) << "pitch " << c.pitch;
        EXPECT_TRUE(Silent({out.begin() + static_cast<std::ptrdiff_t>(sounding), out.end()}))
            << "silence after the end, pitch " << c.pitch;
        EXPECT_FALSE(audio_.IsPlaying(voice)) << "pitch " << c.pitch;
        audio_.ReleaseVoice(voice);
    }
}

TEST_F(MixingAudioTest, ALoopingSoundWrapsWithoutAGapAndPlayRestartsIt) {
    constexpr std::size_t kFrames = 700;
    const VoiceId voice = PlayCounting(kFrames, false, true);
    std::vector<std::int16_t> played;
    // The uneven sizes make the loop end fall inside a render and not at its edge. They add up to
    // 2858 frames, which is four passes of 700 and 58 frames of a fifth, with a single-frame
    // render among them.
    for (const std::size_t frames : {333u, 1024u, 1u, 1500u}) {
        const auto out = Render(frames);
        played.insert(played.end(), out.begin(), out.end());
    }
    EXPECT_EQ(testing_support::CountingMismatches(played, kFrames), 0);
    EXPECT_TRUE(audio_.IsPlaying(voice));
    // The voice stands 58 frames into a pass here, so the next ten frames match the start of the
    // count only if Play moves it back to the beginning.
    audio_.Play(voice);
    EXPECT_EQ(testing_support::CountingMismatches(Render(10), kFrames), 0) << "a restart begins at the first frame";
    audio_.Stop(voice);
    EXPECT_TRUE(Silent(Render(10)));
}

TEST_F(MixingAudioTest, MusicStreamsThroughBlocksAndTheRingAndLoopsWithoutASeam) {
    // Not a whole number of blocks, and enough passes that the ring wraps many times.
    constexpr std::size_t kFrames = 5001;
    // One pass is 6 renders of 735 frames and 591 over, so the seam falls at a different place in
    // the render from pass to pass.
    const VoiceId music = PlayCounting(kFrames, true, true);
    std::vector<std::int16_t> played;
    // Forty passes of two samples per frame make 400080 samples, which takes 273 renders. The
    // whole output is kept and compared in one go, so a single lost or doubled frame shifts all
    // that follows it.
    while (played.size() < 2 * 40 * kFrames) {
        const auto out = Render(735);  // about a frame of the game at 60 Hz
        played.insert(played.end(), out.begin(), out.end());
        // Update runs after each render, the way a game loop would alternate with the output, here
        // on one thread and with a fixed step.
        audio_.Update(1.0f / 60.0f);
    }
    EXPECT_EQ(testing_support::CountingMismatches(played, kFrames), 0);
    EXPECT_TRUE(audio_.IsPlaying(music));
}

TEST_F(MixingAudioTest, MusicThatDoesNotLoopEndsAfterItsLastFrame) {
    constexpr std::size_t kFrames = 9000;
    const VoiceId music = PlayCounting(kFrames, true, false);
    // The full 9000 frames are asked for in one call with no Update between, so Render itself has
    // to get through the whole stream.
    const auto whole = Render(kFrames);
    EXPECT_EQ(testing_support::CountingMismatches(whole, kFrames), 0);
    // The end is checked after an Update, not straight after the last frame was rendered.
    audio_.Update(0.1f);
    EXPECT_FALSE(audio_.IsPlaying(music));
    EXPECT_TRUE(Silent(Render(100)));
}

TEST_F(MixingAudioTest, TheMusicTakesThePlayingPlayersVolume) {
    // The file holds 8000 throughout, so a rendered sample tells the volume in use: 4000 means 0.5
    // and 8000 means 1.0. The five renders of 200 frames stay well inside its 20000 frames.
    const std::vector<std::int16_t> level(2 * 20000, 8000);
    WriteWavBytes(dir_ / "audio/level.wav", {2, 44100, 16, 1}, Samples16(level));
    const ClipId clip = audio_.LoadMusic(content_, "audio/level");
    const VoiceId home = audio_.CreateVoice(clip, {0.5f, 1.0f, true});
    const VoiceId battle = audio_.CreateVoice(clip, {0.25f, 1.0f, true});
    // Gives the level of the next 200 frames, or -1 if they are not all the same. A volume change
    // that arrived only part of the way through would give -1, which matches none of the expected
    // levels.
    const auto level_of = [&] {
        const auto out = Render(200);
        return std::all_of(out.begin(), out.end(), [&](std::int16_t s) { return s == out.front(); }) ? out.front()
                                                                                                   : -1;
    };
    audio_.Play(home);
    EXPECT_EQ(level_of(), 4000);
    // This volume is set while the voice is idle and must be remembered: when battle starts
    // further down, the level is 8000 * 1.0, not the 2000 that its first volume of 0.25 would
    // give.
    audio_.SetVolume(battle, 1.0f);
    EXPECT_EQ(level_of(), 4000) << "a player that does not play leaves the music alone";
    audio_.SetVolume(home, 0.0f);
    EXPECT_EQ(level_of(), 0) << "muted at once, not after what was read ahead";
    audio_.Play(battle);
    EXPECT_EQ(level_of(), 8000);
    audio_.Stop(battle);
    EXPECT_EQ(level_of(), 0);
}

TEST_F(MixingAudioTest, FilesItCannotPlayAreRefusedWithOneLineEach) {
    // The 600 bytes are 100 whole stereo frames of 24 bits, so this file is refused for its sample
    // size and not for being empty. The next one has a header but no sample data.
    WriteWavBytes(dir_ / "audio/deep.wav", {2, 44100, 24, 1}, std::string(600, '\1'));
    WriteWavBytes(dir_ / "audio/empty.wav", {2, 44100, 16, 1}, "");
    const struct {
        const char* resource;
        const char* why;
    } cases[] = {{"audio/deep", "24-bit samples"}, {"audio/empty", "has no frames"}, {"audio/absent", "cannot be"}};
    for (const auto& c : cases)
        for (const bool music : {false, true}) {
            // A new capture for each load makes the line count cover that load alone. Music is
            // tried after the sound on the same file and must log its own line.
            LogCapture log;
            const ClipId clip = music ? audio_.LoadMusic(content_, c.resource) : audio_.LoadClip(content_, c.resource);
            EXPECT_EQ(clip, kNoClip) << c.resource;
            EXPECT_TRUE(log.Contains(c.why)) << c.resource << ": " << log.Text();
            EXPECT_EQ(log.LineCount(), 1) << c.resource;
        }
    // 2205 frames at 22050 Hz last 0.1 s. Loaded as a sound the clip must keep that length after
    // conversion to 44100 Hz, while the music loader turns the same file away.
    testing_support::WriteTestWav(dir_ / "audio/slow.wav", 2205, 2, 22050);
    LogCapture log;
    EXPECT_EQ(audio_.LoadMusic(content_, "audio/slow"), kNoClip) << "music is streamed as it is, at the output's rate";
    EXPECT_TRUE(log.Contains("music plays at 44100 Hz, it is at 22050 Hz")) << log.Text();
    EXPECT_NEAR(audio_.ClipSeconds(audio_.LoadClip(content_, "audio/slow")), 0.1, 1e-4) << "a sound is resampled";
}

}  // namespace
}  // namespace korvane
