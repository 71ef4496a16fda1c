/*
 * Runs the mixer behind a real SDL output, which takes samples on its own clock while the tests go
 * on. One fixture uses the dummy driver to check players, volumes, pitch and memory use; the other
 * uses the disk driver and compares the samples that reached the device. The driver is chosen
 * through environment variables, which must be set before SdlAudio::Open. Only one SdlAudio can be
 * open at a time, so a fixture must let go of its own before another can start.
 */
#include "engine/audio/sdl_audio.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <malloc.h>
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

// Our mixer on SDL's silent dummy driver, which still plays in real time.
class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // 4410 mono frames at 44100 Hz last 0.1 s. Tests that need a player to stay on must loop
        // it, since real time passes between their checks.
        WriteTestWav(dir_ / "audio/tone.wav", 4410, 1, 44100);
        audio_ = SdlAudio::Open();
        ASSERT_TRUE(audio_) << "the dummy driver always opens";
    }

    TempDir dir_{"sdl-audio"};
    Content content_{dir_.Path()};
    // Declared last so that the device closes before the content and the directory are destroyed.
    std::unique_ptr<SdlAudio> audio_;
};

TEST_F(SdlAudioTest, OpensAt44100HzStereoAndOnlyOnce) {
    EXPECT_EQ(audio_->SampleRate(), SdlAudio::kSampleRate);
    EXPECT_EQ(audio_->Channels(), 2);
    LogCapture log;
    // The fixture still holds the first device, so a second Open gives nothing back and logs the
    // reason.
    EXPECT_FALSE(SdlAudio::Open()) << "the game has one sound output";
    EXPECT_TRUE(log.Contains("already open"));
}

TEST_F(SdlAudioTest, ReopensAfterClosing) {
    // The old device must go before Open is called. With the assignment alone, Open would run
    // while the old one still existed and be refused.
    audio_.reset();
    audio_ = SdlAudio::Open();
    ASSERT_TRUE(audio_);
    EXPECT_NE(audio_->LoadClip(content_, "audio/tone"), kNoClip);
}

TEST_F(SdlAudioTest, LoadsAClipOnceAndMeasuresIt) {
    const ClipId clip = audio_->LoadClip(content_, "audio/tone");
    ASSERT_NE(clip, kNoClip);
    EXPECT_EQ(audio_->LoadClip(content_, "audio/tone"), clip);
    EXPECT_NEAR(audio_->ClipSeconds(clip), 0.1, 1e-4) << "converted to the device format, same length";
    LogCapture log;
    EXPECT_EQ(audio_->LoadClip(content_, "audio/missing"), kNoClip);
    EXPECT_TRUE(log.Contains("missing.wav cannot be loaded"));
    EXPECT_EQ(audio_->LoadClip(content_, "../tone"), kNoClip);
}

TEST_F(SdlAudioTest, PlayersPlayAndStopOnTheirOwn) {
    const ClipId clip = audio_->LoadClip(content_, "audio/tone");
    // Both players loop, so neither can run out while the test checks how they affect each other.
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
    EXPECT_TRUE(audio_->IsPlaying(c)) << "a new player takes the freed place";
}

TEST_F(SdlAudioTest, VolumeIsKeptAndClampedWhilePlaying) {
    const VoiceId voice = audio_->CreateVoice(audio_->LoadClip(content_, "audio/tone"), {0.8f, 1.0f, true});
    EXPECT_EQ(audio_->Volume(voice), 0.8f);
    audio_->Play(voice);
    for (const auto& [set, expected] : {std::pair{0.0f, 0.0f}, {0.3f, 0.3f}, {5.0f, 1.0f}, {-1.0f, 0.0f}}) {
        audio_->SetVolume(voice, set);
        EXPECT_EQ(audio_->Volume(voice), expected);
        // This includes volume 0: a muted player still counts as playing.
        EXPECT_TRUE(audio_->IsPlaying(voice)) << "volume never stops playback";
    }
}

TEST_F(SdlAudioTest, PitchResamplesTheSoundByItsRatio) {
    const ClipId clip = audio_->LoadClip(content_, "audio/tone");
    const VoiceId normal = audio_->CreateVoice(clip, {1.0f, 1.0f, false});
    // At pitch 1 this is the clip in the output format, about 4410 frames of 4 bytes. The other
    // pitches are measured against it, so pitch 2 should come to about half of it.
    const std::size_t bytes = audio_->PlayBytes(normal);
    ASSERT_GT(bytes, 0u);
    const struct {
        float pitch;
        double ratio;
    } cases[] = {{2.0f, 0.5}, {0.5f, 2.0}, {1.5f, 1.0 / 1.5}};
    for (const auto& c : cases) {
        const VoiceId voice = audio_->CreateVoice(clip, {1.0f, c.pitch, false});
        // The tolerance of 8 bytes is two stereo frames, which covers rounding to whole frames.
        EXPECT_NEAR(static_cast<double>(audio_->PlayBytes(voice)), static_cast<double>(bytes) * c.ratio, 8.0) << c.pitch;
        // A frame is two 16-bit samples, 4 bytes. A length that cut a frame in half would swap
        // left and right from there on.
        EXPECT_EQ(audio_->PlayBytes(voice) % 4, 0u) << "whole stereo frames";
        audio_->Play(voice);
        EXPECT_TRUE(audio_->IsPlaying(voice));
        audio_->Stop(voice);
    }
}

TEST_F(SdlAudioTest, APlayerWithoutAClipIsSilentAndHarmless) {
    const VoiceId voice = audio_->CreateVoice(kNoClip, {1.0f, 1.0f, true});
    audio_->Play(voice);
    EXPECT_FALSE(audio_->IsPlaying(voice));
    audio_->Stop(voice);
    audio_->SetVolume(voice, 0.5f);
    EXPECT_EQ(audio_->Volume(voice), 0.5f);
    // No player was created under this id; asking about it must simply answer no.
    EXPECT_FALSE(audio_->IsPlaying(12345));
}

TEST_F(SdlAudioTest, ASoundThatDoesNotLoopEndsOnTheOutputsClock) {
    const VoiceId voice = audio_->CreateVoice(audio_->LoadClip(content_, "audio/tone"), {1.0f, 2.0f, false});
    audio_->Play(voice);
    EXPECT_TRUE(audio_->IsPlaying(voice));
    // Nothing calls Update here, so the sound must end through the output alone. The loop stops as
    // soon as it does, and after 500 waits of 10 ms it gives up, so a player that never ends fails
    // the test instead of hanging it.
    for (int waited = 0; waited < 500 && audio_->IsPlaying(voice); ++waited) SDL_Delay(10);
    EXPECT_FALSE(audio_->IsPlaying(voice)) << "0.05 s of sound ends within five seconds";
}

// Resident memory of this process in use: freed heap goes back to the system first.
std::size_t ResidentBytes() {
    // The C library may keep freed memory for later use. Without this, leftovers of earlier work
    // would blur the difference between two measurements.
    malloc_trim(0);
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0, resident = 0;
    // The second field of statm is the resident size, counted in pages, hence the multiplication
    // by the page size. If the file cannot be read, the result is 0.
    statm >> pages >> resident;
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

TEST_F(SdlAudioTest, MusicIsNotHeldInMemoryAsASoundIs) {
    // 10,584,000 bytes. Streaming may add less than a quarter of that, while the sound loaded
    // below must add more than three quarters, so the two results cannot be confused.
    constexpr std::size_t kFileBytes = 44100u * 4u * 60u;  // a minute of stereo
    WriteTestWav(dir_.Path() / "audio/minute.wav", 44100 * 60, 2);
    // Taken after the file is written, so memory used for making it does not count as memory used
    // for playing it.
    const std::size_t before = ResidentBytes();
    const VoiceId music = audio_->CreateVoice(audio_->LoadMusic(content_, "audio/minute"), {1.0f, 1.0f, true});
    audio_->Play(music);
    // Gives the output a little real time to start drawing on the music before memory is measured.
    SDL_Delay(50);
    EXPECT_LT(ResidentBytes(), before + kFileBytes / 4) << "music reads its file as it plays";
    EXPECT_EQ(audio_->PlayBytes(music), 0u);
    // The same file loaded as a sound is the counter-check: it shows that the low figure for music
    // is not just a measurement that notices nothing.
    const ClipId sound = audio_->LoadClip(content_, "audio/minute");
    EXPECT_GT(ResidentBytes(), before + kFileBytes * 3 / 4) << "the measure sees a clip held whole";
    EXPECT_GE(audio_->PlayBytes(audio_->CreateVoice(sound, {})), kFileBytes);
}

// SDL's disk driver writes what the device plays to a file, as the device plays it.
class SdlAudioOnDiskTest : public ::testing::Test {
protected:
    // Both variables must be set before Open. If SDL offers no such driver, Open gives nothing and
    // the test is skipped rather than failed.
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", output_.string().c_str(), 1);
        audio_ = SdlAudio::Open();
        if (!audio_) GTEST_SKIP() << "this SDL has no disk driver";
    }
    // This runs after a skipped SetUp too, when audio_ is already empty. The device closes first,
    // then the dummy driver is put back so that later tests in this process do not write to disk.
    void TearDown() override {
        audio_.reset();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        unsetenv("SDL_DISKAUDIOFILE");
    }

    // The samples written from the first that is not silence on, once `wanted` came (or
    // what came in ten seconds).
    std::vector<std::int16_t> Played(std::size_t wanted) {
        std::vector<std::int16_t> out;
        // Waits at most 1000 times 10 ms. A result shorter than `wanted` is possible, so callers
        // must check the size before relying on it.
        for (int waited = 0; waited < 1000 && out.size() < wanted; ++waited) {
            SDL_Delay(10);
            // Stands in for the game loop, so that the device gets its regular Update while the
            // test waits.
            audio_->Update(0.01f);
            // The file keeps growing, so it is read again from the start on each round. A last
            // sample that is only half written fails the read and is left for the next round.
            std::ifstream in(output_, std::ios::binary);
            std::vector<std::int16_t> all;
            for (std::int16_t s = 0; in.read(reinterpret_cast<char*>(&s), sizeof s);) all.push_back(s);
            // The device may play silence before the first Play, and how much depends on timing,
            // so the comparison begins at the first sample that is not zero. If there is only
            // silence so far, `out` stays empty and the wait goes on.
            const auto first = std::find_if(all.begin(), all.end(), [](std::int16_t s) { return s != 0; });
            out.assign(first, all.end());
        }
        if (out.size() > wanted) out.resize(wanted);
        return out;
    }

    TempDir dir_{"sdl-audio-disk"};
    Content content_{dir_.Path()};
    // Built from dir_, so it has to be declared after it.
    std::filesystem::path output_ = dir_.Path() / "played.raw";
    std::unique_ptr<SdlAudio> audio_;
};

TEST_F(SdlAudioOnDiskTest, MusicStreamsFromItsFileAndLoopsWithoutASeam) {
    // A short file keeps the test quick: four passes are 6000 frames, about 0.14 s of sound, and
    // still contain three seams.
    constexpr std::size_t kFrames = 1500;
    testing_support::WriteCountingWav(dir_.Path() / "audio/count.wav", kFrames);
    const VoiceId music = audio_->CreateVoice(audio_->LoadMusic(content_, "audio/count"), {1.0f, 1.0f, true});
    audio_->Play(music);
    const std::vector<std::int16_t> out = Played(4 * kFrames * 2);
    ASSERT_EQ(out.size(), 4 * kFrames * 2) << "four passes reached the device";
    EXPECT_EQ(testing_support::CountingMismatches(out, kFrames), 0)
        << "every pass follows the last sample for sample, with nothing between";
    EXPECT_TRUE(audio_->IsPlaying(music));
}

TEST_F(SdlAudioOnDiskTest, TwoSoundsReachTheDeviceSummedAndSaturated) {
    // A constant of 20000 on both sides: one voice at three quarters, another at full.
    const std::vector<std::int16_t> loud(2 * 441, 20000);
    testing_support::WriteWavBytes(dir_.Path() / "audio/loud.wav", {2, 44100, 16, 1}, testing_support::Samples16(loud));
    const ClipId clip = audio_->LoadClip(content_, "audio/loud");
    // Neither sound loops, so the output returns to silence by itself and the recording covers one
    // pass of 441 frames.
    const VoiceId quieter = audio_->CreateVoice(clip, {0.75f, 1.0f, false});
    const VoiceId full = audio_->CreateVoice(clip, {1.0f, 1.0f, false});
    audio_->Play(quieter);
    audio_->Play(full);
    const std::vector<std::int16_t> out = Played(loud.size());
    // Without this check an empty recording would pass the comparison of counts below as 0 equal
    // to 0.
    ASSERT_FALSE(out.empty());
    // Both start in the same block of the output, unless SDL asked for one between the calls.
    const auto clipped = std::count(out.begin(), out.end(), 32767);
    // If a block went out between the two Play calls, the quieter voice is heard alone at the
    // start as 15000 and the full one alone at the end as 20000. Any other value would mean the
    // sum wrapped or a volume was wrong.
    const auto alone = std::count(out.begin(), out.end(), 15000) + std::count(out.begin(), out.end(), 20000);
    EXPECT_EQ(static_cast<std::size_t>(clipped + alone), out.size()) << "15000 + 20000 saturates at 32767";
    // At least part of the two sounds must have overlapped, or the saturation would not have been
    // tested at all.
    EXPECT_GT(clipped, 0);
}

}  // namespace
}  // namespace korvane
