#include "engine/audio/sdl_audio.h"

#include <SDL.h>

#include <span>
#include <string>

#include "engine/log.h"

namespace korvane {
namespace {

bool& DeviceOpen() {
    static bool open = false;
    return open;
}

constexpr int kChannels = 2;
constexpr Uint16 kDeviceFrames = 1024;  // frames SDL asks for at a time, about 23 ms

}  // namespace

SdlAudio::SdlAudio() : MixingAudio({kSampleRate, kChannels}) {}

std::unique_ptr<SdlAudio> SdlAudio::Open() {
    if (DeviceOpen()) {
        Log::Error(std::string(LogMarker::Dev) + " the sound output is already open");
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Error(std::string("no sound: ") + SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlAudio> audio(new SdlAudio());
    SDL_AudioSpec wanted{};
    wanted.freq = kSampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = kChannels;
    wanted.samples = kDeviceFrames;
    wanted.callback = &SdlAudio::Fill;
    wanted.userdata = audio.get();
    SDL_AudioSpec got{};
    // No changes allowed: SDL converts our frames for the card when it must.
    audio->device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
    if (audio->device_ == 0) {
        Log::Error(std::string("no sound: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    Log::Info("sound: " + std::to_string(got.freq) + " Hz, " + std::to_string(got.channels) + " channels, driver " +
              (driver ? driver : "unknown"));
    DeviceOpen() = true;
    SDL_PauseAudioDevice(audio->device_, 0);
    return audio;
}

SdlAudio::~SdlAudio() {
    if (device_ == 0) return;
    // Closing waits for the output thread, so nothing renders once the players go.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    DeviceOpen() = false;
}

void SdlAudio::Lock() const {
    if (device_ != 0) SDL_LockAudioDevice(device_);
}

void SdlAudio::Unlock() const {
    if (device_ != 0) SDL_UnlockAudioDevice(device_);
}

// SDL holds the device's lock around this call.
void SdlAudio::Fill(void* self, Uint8* stream, int bytes) {
    static_cast<SdlAudio*>(self)->Render(
        std::span(reinterpret_cast<std::int16_t*>(stream), static_cast<std::size_t>(bytes) / sizeof(std::int16_t)));
}

}  // namespace korvane
