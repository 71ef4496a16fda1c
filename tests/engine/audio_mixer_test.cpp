#include "engine/audio/mixer_audio.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "audio_test_clip.h"
#include "engine/content.h"
#include "engine/log.h"
#include "temp_dir.h"

namespace korvane {
namespace {

using testing_support::WriteTestWav;

// The real mixer on SDL's silent dummy driver, which still plays in real time.
class MixerAudioTest : public testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        WriteTestWav(dir_ / "audio/tone.wav", 4410, 1, 44100);
        audio_ = MixerAudio::Open();
        ASSERT_TRUE(audio_) << "the dummy driver always opens";
    }

    TempDir dir_{"mixer-audio"};
    Content content_{dir_.Path()};
    std::unique_ptr<MixerAudio> audio_;
};

TEST_F(MixerAudioTest, OpensAt44100HzStereoAndOnlyOnce) {
    EXPECT_EQ(audio_->SampleRate(), MixerAudio::kSampleRate);
    EXPECT_EQ(audio_->Channels(), 2);
    LogCapture log;
    EXPECT_FALSE(MixerAudio::Open()) << "the mixer is process-wide";
    EXPECT_TRUE(log.Contains("already open"));
}

TEST_F(MixerAudioTest, ReopensAfterClosing) {
    audio_.reset();
    audio_ = MixerAudio::Open();
    ASSERT_TRUE(audio_);
    EXPECT_NE(audio_->LoadClip(content_, "audio/tone"), kNoClip);
}

TEST_F(MixerAudioTest, LoadsAClipOnceAndMeasuresIt) {
    const ClipId clip = audio_->LoadClip(content_, "audio/tone");
    ASSERT_NE(clip, kNoClip);
    EXPECT_EQ(audio_->LoadClip(content_, "audio/tone"), clip);
    EXPECT_NEAR(audio_->ClipSeconds(clip), 0.1, 1e-4) << "converted to the device format, same length";
    LogCapture log;
    EXPECT_EQ(audio_->LoadClip(content_, "audio/missing"), kNoClip);
    EXPECT_TRUE(log.Contains("missing.wav cannot be loaded"));
    EXPECT_EQ(audio_->LoadClip(content_, "../tone"), kNoClip);
}

TEST_F(MixerAudioTest, PlayersPlayAndStopOnTheirOwnChannels) {
    const ClipId clip = audio_->LoadClip(content_, "audio/tone");
    const VoiceId a = audio_->CreateVoice(clip, {0.5f, 1.0f, true});
    const VoiceId b = audio_->CreateVoice(clip, {1.0f, 1.0f, true});
    EXPECT_FALSE(audio_->IsPlaying(a));
    audio_->Play(a);
    audio_->Play(b);
    EXPECT_TRUE(audio_->IsPlaying(a));
    EXPECT_TRUE(audio_->IsPlaying(b));
    audio_->Play(a);
    EXPECT_TRUE(audio_->IsPlaying(a)) << "a restart keeps it playing";
    EXPECT_TRUE(audio_->IsPlaying(b)) << "restarting one player never cuts another";
    audio_->Stop(a);
    EXPECT_FALSE(audio_->IsPlaying(a));
    EXPECT_TRUE(audio_->IsPlaying(b));
    audio_->ReleaseVoice(b);
    EXPECT_FALSE(audio_->IsPlaying(b)) << "a released player is silenced";
    const VoiceId c = audio_->CreateVoice(clip, {1.0f, 1.0f, true});
    audio_->Play(c);
    EXPECT_TRUE(audio_->IsPlaying(c)) << "a new player takes the freed channel";
}

TEST_F(MixerAudioTest, VolumeIsKeptAndClampedWhilePlaying) {
    const VoiceId voice = audio_->CreateVoice(audio_->LoadClip(content_, "audio/tone"), {0.8f, 1.0f, true});
    EXPECT_EQ(audio_->Volume(voice), 0.8f);
    audio_->Play(voice);
    for (const auto& [set, expected] : {std::pair{0.0f, 0.0f}, {0.3f, 0.3f}, {5.0f, 1.0f}, {-1.0f, 0.0f}}) {
        audio_->SetVolume(voice, set);
        EXPECT_EQ(audio_->Volume(voice), expected);
        EXPECT_TRUE(audio_->IsPlaying(voice)) << "volume never stops playback";
    }
}

TEST_F(MixerAudioTest, PitchResamplesTheSoundByItsRatio) {
    const ClipId clip = audio_->LoadClip(content_, "audio/tone");
    const VoiceId normal = audio_->CreateVoice(clip, {1.0f, 1.0f, false});
    const std::size_t bytes = audio_->PlayBytes(normal);
    ASSERT_GT(bytes, 0u);
    const struct {
        float pitch;
        double ratio;
    } cases[] = {{2.0f, 0.5}, {0.5f, 2.0}, {1.5f, 1.0 / 1.5}};
    for (const auto& c : cases) {
        const VoiceId voice = audio_->CreateVoice(clip, {1.0f, c.pitch, false});
        EXPECT_NEAR(static_cast<double>(audio_->PlayBytes(voice)), static_cast<double>(bytes) * c.ratio, 8.0) << c.pitch;
        EXPECT_EQ(audio_->PlayBytes(voice) % 4, 0u) << "whole stereo frames";
        audio_->Play(voice);
        EXPECT_TRUE(audio_->IsPlaying(voice));
        audio_->Stop(voice);
    }
}

TEST_F(MixerAudioTest, APlayerWithoutAClipIsSilentAndHarmless) {
    const VoiceId voice = audio_->CreateVoice(kNoClip, {1.0f, 1.0f, true});
    audio_->Play(voice);
    EXPECT_FALSE(audio_->IsPlaying(voice));
    audio_->Stop(voice);
    audio_->SetVolume(voice, 0.5f);
    EXPECT_EQ(audio_->Volume(voice), 0.5f);
    EXPECT_FALSE(audio_->IsPlaying(12345));
}

}  // namespace
}  // namespace korvane
