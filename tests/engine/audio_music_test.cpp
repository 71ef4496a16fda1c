// What every device does with music: one at a time, each player keeping its own volume,
// sounds untouched; the same on the sound card, on our mixer rendering into memory and on
// the silent device.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "audio_test_clip.h"
#include "engine/audio/mixing_audio.h"
#include "engine/audio/null_audio.h"
#include "engine/audio/sdl_audio.h"
#include "engine/content.h"
#include "engine/log.h"
#include "temp_dir.h"

namespace korvane {
namespace {

using testing_support::WriteTestWav;

// Each of these three structs hands its device over as a plain AudioDevice, so the typed tests
// below can use nothing but the shared interface.
struct WithSdlAudio {
    static std::unique_ptr<AudioDevice> Open() {
        // The driver has to be chosen before Open, because SDL reads this variable when its audio
        // starts. The last argument overwrites a value that is already set.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        return SdlAudio::Open();
    }
};
// The tests below never render, so on this device no samples are drawn from the music while they
// run.
struct WithMixingAudio {
    static std::unique_ptr<AudioDevice> Open() { return std::make_unique<MixingAudio>(PcmFormat{44100, 2}); }
};
struct WithNullAudio {
    static std::unique_ptr<AudioDevice> Open() { return std::make_unique<NullAudio>(); }
};

// The fixture is built once per device type, and Device::Open is all it needs from that type.
// Since the base class depends on the template argument, the tests must reach its members through
// `this->`.
template <class Device>
class MusicTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Long enough to play on through the test on the real-time dummy driver.
        WriteTestWav(dir_ / "audio/home.wav", 44100 * 20, 2);
        // Half the length of home.wav, so that the measured seconds tell the two music files
        // apart.
        WriteTestWav(dir_ / "audio/battle.wav", 44100 * 10, 2);
        WriteTestWav(dir_ / "audio/click.wav", 44100 * 20, 1);
        audio_ = Device::Open();
        // A fatal failure in SetUp keeps the test body from running, so the tests can dereference
        // audio_ without a check of their own.
        ASSERT_TRUE(audio_);
    }

    // Makes a looping player at normal pitch. The result of LoadMusic goes on unchecked, so a file
    // that cannot be loaded gives a player made with kNoClip, which the last test relies on.
    VoiceId Music(const char* resource, float volume) {
        return audio_->CreateVoice(audio_->LoadMusic(content_, resource), {volume, 1.0f, true});
    }

    TempDir dir_{"music"};
    Content content_{dir_.Path()};
    // Declared last and so destroyed first: the device is gone before the content and the
    // directory with the files it may be streaming.
    std::unique_ptr<AudioDevice> audio_;
};

using Devices = ::testing::Types<WithSdlAudio, WithMixingAudio, WithNullAudio>;
TYPED_TEST_SUITE(MusicTest, Devices);

TYPED_TEST(MusicTest, MusicIsLoadedOncePerPathApartFromSoundsAndMeasured) {
    AudioDevice& audio = *this->audio_;
    const ClipId home = audio.LoadMusic(this->content_, "audio/home");
    ASSERT_NE(home, kNoClip);
    EXPECT_EQ(audio.LoadMusic(this->content_, "audio/home"), home);
    EXPECT_NE(audio.LoadClip(this->content_, "audio/home"), home) << "the same file as a sound is another clip";
    EXPECT_NEAR(audio.ClipSeconds(home), 20.0, 1e-3);
    EXPECT_NEAR(audio.ClipSeconds(audio.LoadMusic(this->content_, "audio/battle")), 10.0, 1e-3);

    // The two refusals happen at different points, as the log shows: one names the file that could
    // not be found, the other rejects a path that would leave the content directory.
    const struct {
        const char* resource;
        const char* logged;
    } refused[] = {{"audio/missing", "missing.wav"}, {"../home", "refused sound path"}};
    for (const auto& c : refused) {
        LogCapture log;
        EXPECT_EQ(audio.LoadMusic(this->content_, c.resource), kNoClip) << c.resource;
        EXPECT_TRUE(log.Contains(c.logged)) << c.resource << ": " << log.Text();
    }
}

TYPED_TEST(MusicTest, StartingAMusicStopsTheOtherAndLeavesSoundsPlaying) {
    AudioDevice& audio = *this->audio_;
    const VoiceId home = this->Music("audio/home", 0.6f);
    const VoiceId battle = this->Music("audio/battle", 0.5f);
    const VoiceId click = audio.CreateVoice(audio.LoadClip(this->content_, "audio/click"), {1.0f, 1.0f, true});
    // The sound starts before either music, so each later change of music has a chance to cut it
    // by mistake.
    audio.Play(click);
    audio.Play(home);
    EXPECT_TRUE(audio.IsPlaying(home));
    audio.Play(battle);
    EXPECT_FALSE(audio.IsPlaying(home)) << "one music at a time";
    EXPECT_TRUE(audio.IsPlaying(battle));
    EXPECT_TRUE(audio.IsPlaying(click)) << "sounds are not music";
    // Stop has to go by the player it is given. If it simply stopped whatever music is on, battle
    // would fall silent here.
    audio.Stop(home);
    EXPECT_TRUE(audio.IsPlaying(battle)) << "stopping a music that no longer plays changes nothing";
    audio.Play(home);
    EXPECT_TRUE(audio.IsPlaying(home)) << "switching back";
    EXPECT_FALSE(audio.IsPlaying(battle));
    audio.Stop(home);
    EXPECT_FALSE(audio.IsPlaying(home));
    EXPECT_TRUE(audio.IsPlaying(click));
}

TYPED_TEST(MusicTest, EachMusicPlayerKeepsItsVolumeWhilePlayingOrNot) {
    AudioDevice& audio = *this->audio_;
    const VoiceId home = this->Music("audio/home", 0.6f);
    const VoiceId battle = this->Music("audio/battle", 0.5f);
    audio.Play(home);
    // Only home plays from here on. The cases switch between the two players, so a volume kept
    // once for all music would show up as a wrong value or a change in who plays.
    const struct {
        VoiceId voice;
        float set;
        float expected;
    } cases[] = {{home, 0.0f, 0.0f}, {battle, 0.3f, 0.3f}, {home, 5.0f, 1.0f}, {battle, -1.0f, 0.0f}, {home, 0.6f, 0.6f}};
    for (const auto& c : cases) {
        audio.SetVolume(c.voice, c.set);
        EXPECT_EQ(audio.Volume(c.voice), c.expected) << c.set;
        EXPECT_TRUE(audio.IsPlaying(home)) << "volume never starts or stops music";
        EXPECT_FALSE(audio.IsPlaying(battle));
    }
    // The last case set home to 0.6 after battle had been clamped from -1 to 0, so a 0 here shows
    // that home's volume did not spill over.
    EXPECT_EQ(audio.Volume(battle), 0.0f) << "a silent player stays silent when another one plays";
}

TYPED_TEST(MusicTest, AReleasedMusicPlayerFallsSilentAndAMissingOneNeverPlays) {
    AudioDevice& audio = *this->audio_;
    const VoiceId home = this->Music("audio/home", 0.6f);
    audio.Play(home);
    audio.ReleaseVoice(home);
    EXPECT_FALSE(audio.IsPlaying(home));
    // Loading the missing file logs a line, which is captured here and not checked.
    LogCapture quiet;
    const VoiceId missing = this->Music("audio/missing", 0.6f);
    audio.Play(missing);
    EXPECT_FALSE(audio.IsPlaying(missing));
}

}  // namespace
}  // namespace korvane
