/*
 * Keeps a sound's settings as plain fields and turns them into a device player only when Play
 * needs one. Setters work with or without a player: they change the fields, which EnsureVoice
 * reads when it makes the next one.
 */
#include "engine/audio/audio_source.h"

#include <nlohmann/json.hpp>

#include "engine/audio/audio_device.h"
#include "engine/content.h"
#include "engine/json_reader.h"
#include "engine/world.h"

namespace korvane {

// voice_ is left out on purpose of the list, so the copy starts without a player.
AudioSource::AudioSource(const AudioSource& other)
    : ComponentOf<AudioSource>(other),
      clip_(other.clip_),
      volume_(other.volume_),
      pitch_(other.pitch_),
      loop_(other.loop_),
      playOnAwake_(other.playOnAwake_) {}

AudioSource::~AudioSource() { voice_.Release(); }

void AudioSource::Read(const nlohmann::json& fields, JsonReader& reader) {
    reader.Read(fields, "clip", clip_);
    reader.Read(fields, "volume", volume_);
    reader.Read(fields, "pitch", pitch_);
    reader.Read(fields, "loop", loop_);
    reader.Read(fields, "playOnAwake", playOnAwake_);
}

void AudioSource::SetClip(std::string clip) {
    // Setting the same clip again leaves a playing sound alone; a new one drops the player, since
    // a player is tied to its clip.
    if (clip == clip_) return;
    clip_ = std::move(clip);
    voice_.Release();
}

void AudioSource::SetVolume(float volume) {
    volume_ = ClampVolume(volume);
    if (voice_.Valid()) voice_.SetVolume(volume_);
}

void AudioSource::Play() {
    if (EnsureVoice()) voice_.Play();
}

void AudioSource::Stop() {
    if (voice_.Valid()) voice_.Stop();
}

bool AudioSource::IsPlaying() const { return voice_.Valid() && voice_.IsPlaying(); }

void AudioSource::Awake() {
    if (playOnAwake_) Play();
}

void AudioSource::OnDisable() { Stop(); }

bool AudioSource::EnsureVoice() {
    if (voice_.Valid()) return true;
    AudioDevice* device = GetWorld().Audio();
    const Content* content = GetWorld().GetContent();
    // No player is made without a device, content or clip name, and Play then does nothing.
    if (!device || !content || clip_.empty()) return false;
    const ClipId clip = device->LoadClip(*content, clip_);
    voice_ = Voice::Create(*device, clip, VoiceSettings{volume_, pitch_, loop_});
    return voice_.Valid();
}

}  // namespace korvane
