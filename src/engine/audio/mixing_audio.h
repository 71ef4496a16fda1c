#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/clip_cache.h"
#include "engine/audio/sample_ring.h"
#include "engine/audio/wav_stream.h"

namespace korvane {

// Sound mixed by the game itself into native 16-bit frames. Sounds are converted to the
// output's layout once at load and resampled once per pitch; music must be at the output's
// rate (the build renders it so) and is converted as it is read. Every player mixes on its own,
// so starting one never cuts another. Music is read from its file a block at a time on the
// game thread (at Play and in Update) into a ring that Render drains, scaled by the playing
// music player's volume. Render neither reads files nor allocates.
//
// Constructed directly it renders into memory for whoever calls Render; SdlAudio calls it
// from the sound card's thread and locks around every change it shares with it.
class MixingAudio : public AudioDevice {
public:
    // Music held ahead of the output, enough to ride out a slow frame.
    static constexpr double kMusicAheadSeconds = 1.5;
    // Frames mixed in one go; a longer Render is mixed in parts.
    static constexpr std::size_t kMixFrames = 1024;

    explicit MixingAudio(PcmFormat format);
    ~MixingAudio() override;
    MixingAudio(const MixingAudio&) = delete;
    MixingAudio& operator=(const MixingAudio&) = delete;

    ClipId LoadClip(const Content& content, std::string_view resource) override;
    ClipId LoadMusic(const Content& content, std::string_view resource) override;
    double ClipSeconds(ClipId clip) const override;

    VoiceId CreateVoice(ClipId clip, const VoiceSettings& settings) override;
    void ReleaseVoice(VoiceId voice) override;

    void Play(VoiceId voice) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetVolume(VoiceId voice, float volume) override;
    float Volume(VoiceId voice) const override;
    // Reads on in the playing music.
    void Update(float seconds) override;

    int SampleRate() const { return format_.rate; }
    int Channels() const { return format_.channels; }
    // Bytes of the sound a player plays (its clip at its pitch) held in memory; 0 for music.
    std::size_t PlayBytes(VoiceId voice) const;

    // Mixes the next out.size() / Channels() frames of everything playing into out.
    void Render(std::span<std::int16_t> out);

protected:
    // Held around every change Render reads; nothing to hold when rendering into memory.
    virtual void Lock() const {}
    virtual void Unlock() const {}

private:
    // A sound (samples at pitch 1, pitched at other rates) or a music (its file).
    struct Clip {
        bool music = false;
        double seconds = 0.0;
        std::vector<std::int16_t> samples;
        std::map<int, std::vector<std::int16_t>> pitched;  // by pitch in thousandths
        std::filesystem::path file;
    };
    // What Render reads (sound, playing, position, gain) changes under the lock.
    struct Player {
        ClipId clip = kNoClip;
        bool music = false;
        const std::vector<std::int16_t>* sound = nullptr;
        float volume = 1.0f;
        int gain = 0;
        bool loop = false;
        bool playing = false;
        std::size_t position = 0;
    };
    class Hold;

    ClipId StoreClip(Clip clip);
    const std::vector<std::int16_t>* SoundAt(Clip& clip, float pitch);
    const Player* Find(VoiceId voice) const;
    Player* Find(VoiceId voice);
    void PlayMusic(VoiceId voice, const Player& player);
    void StopMusic();
    void ReadMusic();
    void MixMusic(std::span<std::int32_t> sum);

    PcmFormat format_;
    std::deque<Clip> clips_;  // a deque, so the samples players point at never move
    ClipCache cache_;
    std::vector<std::unique_ptr<Player>> players_;  // null where a player was released

    VoiceId musicPlayer_ = kNoVoice;  // the player the music belongs to
    std::unique_ptr<WavStream> music_;  // game thread only
    std::vector<std::int16_t> musicBlock_;  // game thread only: read here, then copied into the ring
    SampleRing musicAhead_;
    std::vector<std::int32_t> sum_;  // Render only
};

}  // namespace korvane
