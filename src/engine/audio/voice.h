#pragma once

#include "engine/audio/audio_device.h"

namespace korvane {

// A handle on one player of a device. An empty handle does nothing and never plays.
class Voice {
public:
    Voice() = default;
    Voice(AudioDevice* device, VoiceId id) : device_(device), id_(id) {}

    // A new player of clip on device.
    static Voice Create(AudioDevice& device, ClipId clip, const VoiceSettings& settings);

    bool Valid() const { return device_ != nullptr && id_ != kNoVoice; }
    VoiceId Id() const { return id_; }
    AudioDevice* Device() const { return device_; }

    void Play() const;
    void Stop() const;
    bool IsPlaying() const;
    void SetVolume(float volume) const;
    float Volume() const;
    // Gives the player back to its device; the handle becomes empty.
    void Release();

private:
    AudioDevice* device_ = nullptr;
    VoiceId id_ = kNoVoice;
};

}  // namespace korvane
