#pragma once

#include <SDL_audio.h>

#include <memory>

#include "engine/audio/mixing_audio.h"

namespace korvane {

// Our mixer on SDL's audio output at 44100 Hz stereo: SDL's thread asks for frames and
// Render mixes them, under the device's lock, which every change on the game thread takes
// too. SDL converts for a sound card that wants another layout. SDL_AUDIODRIVER=dummy gives
// a silent device that still plays in real time, =disk one that writes what it plays to
// SDL_DISKAUDIOFILE. One instance at a time: the game has one sound output.
class SdlAudio final : public MixingAudio {
public:
    static constexpr int kSampleRate = 44100;

    // Opens the output; nothing, with the reason logged, when no device can be opened.
    static std::unique_ptr<SdlAudio> Open();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

private:
    SdlAudio();
    void Lock() const override;
    void Unlock() const override;
    static void Fill(void* self, Uint8* stream, int bytes);

    SDL_AudioDeviceID device_ = 0;
};

}  // namespace korvane
