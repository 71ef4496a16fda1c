/*
 * Plays generated WAV files through SDL_mixer and checks what the audio class reports and what
 * reaches the device. A test loads a clip, creates a voice on it with volume, pitch and loop
 * settings, and then plays that voice by its id. Sounds are converted and held in memory, while
 * music is read from its file as it plays and goes through one stream with one volume. Only one
 * mixer can be open in the process, so it has to be closed before another is opened.
 */
#include "engine/audio/mixer_audio.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <string>
#include <unistd.h>
#include <vector>

#include "audio_test_clip.h"
#include "engine/content.h"
#include "engine/log.h"
#include "temp_dir.h"

namespace korvane {
namespace {

using testing_support::WriteTestWav;

// The real mixer on SDL's silent dummy driver, which still plays in real time.
class MixerAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to come before Open(), as SDL chooses its driver when audio is initialised; the 1
        // replaces a value already set.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // 4410 mono frames at 44100 Hz last 0.1 seconds, the length that the measuring test
        // expects.
        WriteTestWav(dir_ / "audio/tone.wav", 4410, 1, 44100);
        audio_ = MixerAudio::Open();
        ASSERT_TRUE(audio_) << "the dummy driver always opens";
    }

    // The order matters: content_ is built from dir_, and destruction runs backwards, so the mixer
    // closes before the directory object goes.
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
    // Without the reset, Open() would run while the old mixer still exists, because an assignment
    // destroys the old object only after its right side is evaluated.
    audio_.reset();
    audio_ = MixerAudio::Open();
    ASSERT_TRUE(audio_);
    EXPECT_NE(audio_->LoadClip(content_, "audio/tone"), kNoClip);
}

TEST_F(MixerAudioTest, LoadsAClipOnceAndMeasuresIt) {
    const ClipId clip = audio_->LoadClip(content_, "audio/tone");
    ASSERT_NE(clip, kNoClip);
    EXPECT_EQ(audio_->LoadClip(content_, "audio/tone"), clip);
    // The tolerance of 1e-4 seconds is about four frames at 44100 Hz.
    EXPECT_NEAR(audio_->ClipSeconds(clip), 0.1, 1e-4) << "converted to the device format, same length";
    LogCapture log;
    EXPECT_EQ(audio_->LoadClip(content_, "audio/missing"), kNoClip);
    EXPECT_TRUE(log.Contains("missing.wav cannot be loaded"));
    EXPECT_EQ(audio_->LoadClip(content_, "../tone"), kNoClip);
}

TEST_F(MixerAudioTest, PlayersPlayAndStopOnTheirOwnChannels) {
    const ClipId clip = audio_->LoadClip(content_, "audio/tone");
    // Looped, because the tone lasts only 0.1 seconds and could end by itself between the checks.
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
        // The exact 0.3 has to come back, so the voice must keep the float: on SDL_mixer's scale
        // of 0 to 128 it would become 38 / 128, about 0.297.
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
        // A higher pitch plays faster and needs fewer bytes: 4410 stereo frames of 4 bytes are
        // 17640, so pitch 2 gives about 8820 and pitch 0.5 about 35280. The 8 bytes allowed are
        // two frames.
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
    // The volume is kept even though there is nothing to play.
    EXPECT_EQ(audio_->Volume(voice), 0.5f);
    // An id that was never handed out is simply not playing.
    EXPECT_FALSE(audio_->IsPlaying(12345));
}

// A stereo clip whose every frame differs: left counts up, right down.
void WriteCountingWav(const std::filesystem::path& file, int frames) {
    std::string data;
    // With 1500 frames the left side runs from -10000 to 19980 and the right mirrors it. Beyond
    // 2139 frames the values would no longer fit in 16 bits and would wrap.
    for (int i = 0; i < frames; ++i)
        for (const int value : {i * 20 - 10000, 10000 - i * 20})
            testing_support::PutLe(data, static_cast<std::uint16_t>(static_cast<std::int16_t>(value)), 2);
    std::string out = "RIFF";
    // The RIFF size counts what follows it: 4 bytes for WAVE, 24 for the format chunk and 8 for
    // the data header make 36, plus the samples.
    testing_support::PutLe(out, static_cast<std::uint32_t>(36 + data.size()), 4);
    out += "WAVEfmt ";
    // The format chunk in order: its size of 16, PCM, two channels, the sample rate, 44100 * 4 =
    // 176400 bytes a second, 4 bytes a frame and 16 bits a sample.
    for (const auto& [value, bytes] : {std::pair{16u, 4}, {1u, 2}, {2u, 2}, {44100u, 4}, {176400u, 4}, {4u, 2}, {16u, 2}})
        testing_support::PutLe(out, value, bytes);
    out += "data";
    testing_support::PutLe(out, static_cast<std::uint32_t>(data.size()), 4);
    // The temporary stream closes at the end of this statement, so the file is complete before
    // anyone loads it.
    std::ofstream(file, std::ios::binary) << out << data;
}

// What the mixer sends to the device, as it sends it.
class OutputCapture {
public:
    // The callback may run as soon as it is set; by then the members exist, as they are built
    // before this body. It keeps a pointer to this object, which therefore must not be copied or
    // moved.
    explicit OutputCapture(std::size_t samples) : wanted_(samples) { Mix_SetPostMix(&OutputCapture::Take, this); }
    // Unhooks before the members are destroyed, so that the callback never reaches a dead buffer.
    ~OutputCapture() { Mix_SetPostMix(nullptr, nullptr); }

    // Waits until `wanted` samples came after the first sound (or gives up after seconds).
    std::vector<std::int16_t> Wait(int seconds) {
        for (int waited = 0; waited < seconds * 100; ++waited) {
            {
                // Held only for the check and the copy; the inner block releases it before the
                // delay, so that the audio thread can go on adding samples.
                const std::lock_guard lock(mutex_);
                if (samples_.size() >= wanted_) return samples_;
            }
            SDL_Delay(10);
        }
        const std::lock_guard lock(mutex_);
        // After the timeout this may hold fewer samples than wanted, so the caller has to check
        // the size.
        return samples_;
    }

private:
    static void Take(void* self, Uint8* stream, int bytes) {
        auto& capture = *static_cast<OutputCapture*>(self);
        const std::lock_guard lock(capture.mutex_);
        const auto* samples = reinterpret_cast<const std::int16_t*>(stream);
        // Drops the silence before the first sound but keeps later zeros. The counting file starts
        // at -10000, so sample 0 of the capture is its frame 0, and the zeros of frame 500 stay
        // in.
        for (int i = 0; i < bytes / 2 && capture.samples_.size() < capture.wanted_; ++i)
            if (!capture.samples_.empty() || samples[i] != 0) capture.samples_.push_back(samples[i]);
    }

    std::size_t wanted_;
    std::mutex mutex_;
    std::vector<std::int16_t> samples_;
};

TEST_F(MixerAudioTest, MusicStreamsFromItsFileAndLoopsWithoutASeam) {
    constexpr int kFrames = 1500;
    WriteCountingWav(dir_.Path() / "audio/count.wav", kFrames);
    const VoiceId music = audio_->CreateVoice(audio_->LoadMusic(content_, "audio/count"), {1.0f, 1.0f, true});
    // Set up before Play, so that the start of the music is not missed.
    OutputCapture capture(static_cast<std::size_t>(4 * kFrames * 2));
    audio_->Play(music);
    const std::vector<std::int16_t> out = capture.Wait(10);
    ASSERT_EQ(out.size(), static_cast<std::size_t>(4 * kFrames * 2)) << "four passes reached the device";
    int wrong = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Samples alternate left and right, so two make a frame. Sample 3000 is frame 1500, which
        // wraps to frame 0 and must be -10000 again.
        const int frame = static_cast<int>(i / 2) % kFrames;
        const int expected = i % 2 == 0 ? frame * 20 - 10000 : 10000 - frame * 20;
        wrong += out[i] != expected;
    }
    EXPECT_EQ(wrong, 0) << "every pass follows the last sample for sample, with nothing between";
    EXPECT_TRUE(audio_->IsPlaying(music));
}

TEST_F(MixerAudioTest, TheMusicStreamTakesThePlayingPlayersVolume) {
    WriteTestWav(dir_.Path() / "audio/long.wav", 44100 * 10, 2);
    const ClipId clip = audio_->LoadMusic(content_, "audio/long");
    const VoiceId home = audio_->CreateVoice(clip, {0.5f, 1.0f, true});
    const VoiceId battle = audio_->CreateVoice(clip, {0.25f, 1.0f, true});
    audio_->Play(home);
    // Passing -1 reads the stream's volume without changing it; 0.5 of 128 is 64.
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
    audio_->SetVolume(battle, 1.0f);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2) << "a player that does not play leaves the stream alone";
    audio_->SetVolume(home, 0.0f);
    EXPECT_EQ(Mix_VolumeMusic(-1), 0) << "muted at once";
    audio_->Play(battle);
    // The 1.0 set while this voice was idle was kept and takes effect now, in place of the 0.25 it
    // was created with.
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
}

// Resident memory of this process.
std::size_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0, resident = 0;
    // The file counts in pages: first the whole address space, then the resident part.
    statm >> pages >> resident;
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

TEST_F(MixerAudioTest, MusicIsNotHeldInMemoryAsASoundIs) {
    constexpr std::size_t kFileBytes = 44100u * 4u * 60u;  // a minute of stereo
    WriteTestWav(dir_.Path() / "audio/minute.wav", 44100 * 60, 2);
    // One baseline serves both measurements, so the music has to be measured before the sound is
    // loaded and raises the figure.
    const std::size_t before = ResidentBytes();
    const VoiceId music = audio_->CreateVoice(audio_->LoadMusic(content_, "audio/minute"), {1.0f, 1.0f, true});
    audio_->Play(music);
    SDL_Delay(50);
    EXPECT_LT(ResidentBytes(), before + kFileBytes / 4) << "music reads its file as it plays";
    // No converted samples are held for music, so there are no bytes to report.
    EXPECT_EQ(audio_->PlayBytes(music), 0u);
    const ClipId sound = audio_->LoadClip(content_, "audio/minute");
    EXPECT_GT(ResidentBytes(), before + kFileBytes * 3 / 4) << "the measure sees a clip held whole";
    EXPECT_GE(audio_->PlayBytes(audio_->CreateVoice(sound, {})), kFileBytes);
}

}  // namespace
}  // namespace korvane
