/*
 * Checks the silent device, which keeps the books on playback without producing samples. Clips are
 * loaded from small WAV files and give their length in seconds; players made from them hold a
 * volume, a pitch and a position. Time passes only through Update, so the tests step it by hand
 * and get the same result on any machine. Play puts the position back to the start, and Update
 * moves it on until a sound ends or a loop wraps.
 */
#include "engine/audio/null_audio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>

#include "audio_test_clip.h"
#include "engine/audio/voice.h"
#include "engine/content.h"
#include "engine/log.h"
#include "temp_dir.h"

namespace korvane {
namespace {

using testing_support::WriteTestWav;

// Every test gets a fresh device and its own directory with two known files, so the voice counts
// begin at zero.
class NullAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        WriteTestWav(dir_ / "audio/one-second.wav", 44100);
        // 11025 frames at 22050 Hz are half a second. Counting samples instead of frames would
        // give 1.0 s, and assuming 44100 Hz would give 0.25 s, so either mistake shows in the
        // measured length.
        WriteTestWav(dir_ / "audio/stereo-half.wav", 11025, 2, 22050);
    }

    ClipId Load(std::string_view resource) { return audio_.LoadClip(content_, resource); }

    TempDir dir_{"null-audio"};
    Content content_{dir_.Path()};
    NullAudio audio_;
};

TEST_F(NullAudioTest, ClipsAreLoadedOnceAndMeasuredFromTheirHeader) {
    const ClipId one = Load("audio/one-second");
    const ClipId half = Load("audio/stereo-half");
    ASSERT_NE(one, kNoClip);
    ASSERT_NE(half, kNoClip);
    EXPECT_NE(one, half);
    EXPECT_EQ(Load("audio/one-second"), one) << "a second load gives the same clip";
    EXPECT_DOUBLE_EQ(audio_.ClipSeconds(one), 1.0);
    EXPECT_DOUBLE_EQ(audio_.ClipSeconds(half), 0.5) << "frames over the file's own rate, any channel count";
    // Asking for the length of no clip is allowed and gives zero, so callers need not check the
    // handle first.
    EXPECT_DOUBLE_EQ(audio_.ClipSeconds(kNoClip), 0.0);
}

TEST_F(NullAudioTest, MissingBrokenOrUnsafeClipsAreLoggedAndGiveNoClip) {
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // clip is loaded. A file stream creates no directories, so audio/ must exist by now.
    std::ofstream(dir_ / "audio/not-a-wav.wav") << "hello";
    const struct {
        const char* resource;
        const char* logged;
    } cases[] = {
        {"audio/missing", "missing.wav cannot be opened"},
        {"audio/not-a-wav", "is no RIFF WAVE file"},
        {"../outside", "refused sound path"},
        {"/etc/passwd", "refused sound path"},
    };
    for (const auto& c : cases) {
        // The capture lives for one case only, so a message from an earlier refusal cannot satisfy
        // the check for this one.
        LogCapture log;
        EXPECT_EQ(Load(c.resource), kNoClip) << c.resource;
        EXPECT_TRUE(log.Contains(c.logged)) << c.resource << ": " << log.Text();
    }
}

TEST_F(NullAudioTest, PlayStopAndRestartKeepTheirState) {
    const VoiceId voice = audio_.CreateVoice(Load("audio/one-second"), {0.7f, 1.0f, false});
    EXPECT_FALSE(audio_.IsPlaying(voice));
    audio_.Play(voice);
    EXPECT_TRUE(audio_.IsPlaying(voice));
    audio_.Update(0.4f);
    EXPECT_NEAR(audio_.Position(voice), 0.4, 1e-6);
    audio_.Play(voice);
    EXPECT_EQ(audio_.Position(voice), 0.0) << "play starts over from the beginning";
    // The count goes up with each Play, including one on a player that is already playing.
    EXPECT_EQ(audio_.StartCount(voice), 2);
    audio_.Stop(voice);
    EXPECT_FALSE(audio_.IsPlaying(voice));
    // Five seconds is far more than the clip's length, so a player that still ran in secret would
    // show itself.
    audio_.Update(5.0f);
    EXPECT_FALSE(audio_.IsPlaying(voice)) << "a stopped player stays stopped";
}

TEST_F(NullAudioTest, ASoundThatDoesNotLoopEndsAfterItsLengthAtItsPitch) {
    // The time to play is the clip's one second divided by the pitch, for example 1 / 1.25 = 0.8
    // s.
    const struct {
        float pitch;
        double seconds;
    } cases[] = {{1.0f, 1.0}, {2.0f, 0.5}, {0.5f, 2.0}, {1.25f, 0.8}};
    const ClipId clip = Load("audio/one-second");
    for (const auto& c : cases) {
        const VoiceId voice = audio_.CreateVoice(clip, {1.0f, c.pitch, false});
        EXPECT_NEAR(audio_.PlaySeconds(voice), c.seconds, 1e-6) << c.pitch;
        audio_.Play(voice);
        // The two steps stop at 95% and then at 105% of the expected time. At pitch 0.5 that is
        // 1.9 s and then 2.1 s of a 2 s sound, which leaves room for float rounding on both sides
        // of the end.
        audio_.Update(static_cast<float>(c.seconds * 0.95));
        EXPECT_TRUE(audio_.IsPlaying(voice)) << "pitch " << c.pitch << " still plays just before its end";
        audio_.Update(static_cast<float>(c.seconds * 0.1));
        EXPECT_FALSE(audio_.IsPlaying(voice)) << "pitch " << c.pitch << " has ended";
        audio_.ReleaseVoice(voice);
    }
}

TEST_F(NullAudioTest, ALoopingSoundWrapsAndKeepsPlaying) {
    const VoiceId voice = audio_.CreateVoice(Load("audio/one-second"), {1.0f, 1.0f, true});
    audio_.Play(voice);
    // 25 steps of 0.1 s pass the end of the clip twice and leave half a second. As 0.1f is not
    // exact, the error adds up over the steps, so the position is given a wider tolerance than
    // after a single Update.
    for (int i = 0; i < 25; ++i) audio_.Update(0.1f);
    EXPECT_TRUE(audio_.IsPlaying(voice));
    EXPECT_NEAR(audio_.Position(voice), 0.5, 1e-4) << "2.5 s into a 1 s loop is half way through a pass";
    // Wrapping round is not a new start, so the count stays at the one Play.
    EXPECT_EQ(audio_.StartCount(voice), 1);
}

TEST_F(NullAudioTest, MusicPlaysAtItsOwnSpeedAndLoopsOrEndsLikeASound) {
    const ClipId music = audio_.LoadMusic(content_, "audio/one-second");
    // The pitch of 2 is there to be ignored. If it were applied, a pass would take 0.5 s and the
    // Update by 2.5 s below would end exactly on a loop point, at position 0 instead of 0.5.
    const VoiceId looping = audio_.CreateVoice(music, {1.0f, 2.0f, true});
    EXPECT_DOUBLE_EQ(audio_.PlaySeconds(looping), 1.0) << "music ignores pitch, as the mixer's music stream does";
    audio_.Play(looping);
    // One step passes two loop ends at once, so the wrap must cope with more than one pass per
    // Update.
    audio_.Update(2.5f);
    EXPECT_TRUE(audio_.IsPlaying(looping));
    EXPECT_NEAR(audio_.Position(looping), 0.5, 1e-6);
    const VoiceId once = audio_.CreateVoice(music, {1.0f, 1.0f, false});
    // Starting the second player stops the looping one, even though both play the same clip.
    audio_.Play(once);
    EXPECT_FALSE(audio_.IsPlaying(looping));
    audio_.Update(1.1f);
    EXPECT_FALSE(audio_.IsPlaying(once)) << "a music that does not loop ends";
}

TEST_F(NullAudioTest, VolumeIsClampedAndChangesWithoutTouchingPlayback) {
    const VoiceId voice = audio_.CreateVoice(Load("audio/one-second"), {2.0f, 1.0f, true});
    EXPECT_EQ(audio_.Volume(voice), 1.0f) << "the starting volume is clamped too";
    audio_.Play(voice);
    audio_.Update(0.3f);
    // NaN is listed because it compares false with everything and can slip through an ordinary
    // clamp; it has to come out as silence. The 0.6 after it shows that the player still takes
    // normal values.
    const struct {
        float set;
        float expected;
    } cases[] = {{0.25f, 0.25f}, {0.0f, 0.0f}, {-1.0f, 0.0f}, {3.0f, 1.0f},
                 {std::numeric_limits<float>::quiet_NaN(), 0.0f}, {0.6f, 0.6f}};
    for (const auto& c : cases) {
        audio_.SetVolume(voice, c.set);
        EXPECT_EQ(audio_.Volume(voice), c.expected) << c.set;
        EXPECT_TRUE(audio_.IsPlaying(voice));
    }
    // No Update ran during the volume changes, so the position must still be where the 0.3 s step
    // left it.
    EXPECT_NEAR(audio_.Position(voice), 0.3, 1e-6);
    EXPECT_EQ(audio_.StartCount(voice), 1);
}

TEST_F(NullAudioTest, PlayersAreIndependentAndReleasedPlayersAreForgotten) {
    const ClipId clip = Load("audio/one-second");
    const VoiceId a = audio_.CreateVoice(clip, {});
    const VoiceId b = audio_.CreateVoice(clip, {});
    EXPECT_NE(a, b);
    EXPECT_EQ(audio_.VoiceCount(), 2);
    audio_.Play(a);
    audio_.Play(b);
    audio_.Stop(a);
    EXPECT_FALSE(audio_.IsPlaying(a));
    EXPECT_TRUE(audio_.IsPlaying(b)) << "stopping one player leaves the other";
    audio_.ReleaseVoice(b);
    // The player that is left is `a`, which was stopped: stopping keeps a player, and only
    // releasing it lowers the count.
    EXPECT_EQ(audio_.VoiceCount(), 1);
    EXPECT_FALSE(audio_.IsPlaying(b));
    // The id is out of date here. The device must accept it and do nothing, not bring the player
    // back.
    audio_.Play(b);
    EXPECT_FALSE(audio_.IsPlaying(b)) << "a released player does nothing";
}

TEST_F(NullAudioTest, APlayerWithoutAClipAndAnEmptyHandleNeverPlay) {
    LogCapture log;
    // Goes through the Voice handle instead of raw ids. The clip fails to load, yet the handle is
    // valid, because a player exists even when it has nothing to play.
    Voice noClip = Voice::Create(audio_, Load("audio/missing"), {0.5f, 1.0f, true});
    ASSERT_TRUE(noClip.Valid());
    noClip.Play();
    EXPECT_FALSE(noClip.IsPlaying());
    EXPECT_EQ(noClip.Volume(), 0.5f) << "its volume still follows the settings";

    // A handle made without a device has no player behind it. Calls on it are accepted and leave
    // no trace: the volume set to 1 still reads as 0.
    Voice empty;
    empty.Play();
    empty.SetVolume(1.0f);
    EXPECT_FALSE(empty.IsPlaying());
    EXPECT_EQ(empty.Volume(), 0.0f);
    // Releasing the handle gives its player back to the device, which is why the count drops to
    // zero.
    noClip.Release();
    EXPECT_FALSE(noClip.Valid());
    EXPECT_EQ(audio_.VoiceCount(), 0);
}

}  // namespace
}  // namespace korvane
