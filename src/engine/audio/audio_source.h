#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/audio/voice.h"
#include "engine/component.h"

namespace korvane {

class JsonReader;

// A sound an object plays: one clip through the world's audio device with its own volume,
// pitch and loop. The player is made at the first Play, so silent crowds cost nothing.
//
// Template fields: "clip" (content path without ".wav", e.g. "audio/sfx-sword-hit"),
// "volume", "pitch", "loop", "playOnAwake".
class AudioSource : public ComponentOf<AudioSource> {
public:
    AudioSource() = default;
    // A copy plays through its own player.
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    void Read(const nlohmann::json& fields, JsonReader& reader);

    const std::string& Clip() const { return clip_; }
    void SetClip(std::string clip);
    float Volume() const { return volume_; }
    void SetVolume(float volume);

    void Play();
    void Stop();
    bool IsPlaying() const;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    bool EnsureVoice();

    std::string clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool playOnAwake_ = false;
    Voice voice_;
};

}  // namespace korvane
