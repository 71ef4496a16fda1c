/*
 * Forwards each call to the device with the stored id, after checking that the handle is not
 * empty.
 */
#include "engine/audio/voice.h"

namespace korvane {

Voice Voice::Create(AudioDevice& device, ClipId clip, const VoiceSettings& settings) {
    return Voice(&device, device.CreateVoice(clip, settings));
}

void Voice::Play() const {
    if (Valid()) device_->Play(id_);
}

void Voice::Stop() const {
    if (Valid()) device_->Stop(id_);
}

bool Voice::IsPlaying() const { return Valid() && device_->IsPlaying(id_); }

void Voice::SetVolume(float volume) const {
    if (Valid()) device_->SetVolume(id_, volume);
}

float Voice::Volume() const { return Valid() ? device_->Volume(id_) : 0.0f; }

// Empties this handle only; copies made earlier still hold the released id.
void Voice::Release() {
    if (Valid()) device_->ReleaseVoice(id_);
    device_ = nullptr;
    id_ = kNoVoice;
}

}  // namespace korvane
