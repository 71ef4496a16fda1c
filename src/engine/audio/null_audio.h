#pragma once

#include <optional>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/clip_cache.h"

namespace korvane {

// A device without sound: clips are read only for their length, players keep their state
// and volume, and a sound that does not loop ends once Update has counted its length
// (at its pitch). Music keeps the sound card's rule: one at a time, at pitch 1. Headless
// runs and tests behave as with a sound card.
class NullAudio : public AudioDevice {
public:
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

    void Update(float seconds) override;

    // For tests: seconds played since the last start, starts since creation, live players.
    double Position(VoiceId voice) const;
    int StartCount(VoiceId voice) const;
    int VoiceCount() const;
    // Length of one pass of the player's sound at its pitch.
    double PlaySeconds(VoiceId voice) const;

private:
    struct Clip {
        double seconds = 0.0;
        bool music = false;
    };
    struct Player {
        ClipId clip = kNoClip;
        VoiceSettings settings;
        bool playing = false;
        double position = 0.0;
        int starts = 0;
    };

    ClipId Load(const Content& content, std::string_view resource, ClipCache::Kind kind);
    bool IsMusic(ClipId clip) const;
    const Player* Find(VoiceId voice) const;
    Player* Find(VoiceId voice);

    std::vector<Clip> clips_;
    ClipCache cache_;
    std::vector<std::optional<Player>> players_;
};

}  // namespace korvane
