#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/clip_cache.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace korvane {

// Sound through SDL2_mixer at 44100 Hz stereo. Every sound player owns a mixer channel, so
// starting one player never cuts another. Pitch is made by resampling the clip once per
// rate. Music streams from its file through the mixer's one music stream, whose volume is
// the playing music player's. SDL_AUDIODRIVER=dummy gives a silent device that still plays
// in real time. One instance at a time: the mixer is process-wide.
class MixerAudio : public AudioDevice {
public:
    static constexpr int kSampleRate = 44100;

    // Opens the output; nothing, with the reason logged, when no device can be opened.
    static std::unique_ptr<MixerAudio> Open();
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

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

    int SampleRate() const { return rate_; }
    int Channels() const { return channels_; }
    // Bytes of the sound a player plays (its clip at its pitch) held in memory, for tests;
    // 0 for music.
    std::size_t PlayBytes(VoiceId voice) const;

private:
    MixerAudio(int rate, int channels);

    // A sound (chunk) or a music (music), never both.
    struct Clip {
        Mix_Chunk* chunk = nullptr;
        std::map<int, Mix_Chunk*> pitched;  // by pitch in thousandths
        Mix_Music* music = nullptr;
        double musicSeconds = 0.0;
    };
    struct Player {
        Mix_Chunk* chunk = nullptr;
        Mix_Music* music = nullptr;
        int channel = -1;  // sounds only
        float volume = 1.0f;
        bool loop = false;
    };

    ClipId AddClip(Clip clip);
    Mix_Chunk* ChunkAt(Clip& clip, float pitch);
    const Player* Find(VoiceId voice) const;
    Player* Find(VoiceId voice);
    int TakeChannel();
    void PlayMusic(VoiceId voice, const Player& player);

    int rate_;
    int channels_;
    std::vector<Clip> clips_;
    ClipCache cache_;
    std::vector<std::unique_ptr<Player>> players_;
    VoiceId musicPlayer_ = kNoVoice;  // the player the music stream belongs to
    std::vector<int> freeChannels_;
    int channelCount_ = 0;
};

}  // namespace korvane
