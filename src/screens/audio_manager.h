#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/audio/audio_device.h"
#include "engine/audio/voice.h"
#include "engine/event.h"
#include "engine/singleton.h"

namespace korvane {

class JsonReader;

// The game's sounds and music, from the sound table content/audio/sounds.json. Every
// entry has its own player; muting sets volumes to 0 and leaves playback running. The
// "musics" stream from their files, one at a time, at pitch 1.
class AudioManager : public Singleton<AudioManager> {
public:
    static constexpr std::string_view kTypeName = "AudioManager";
    static constexpr std::string_view kTablePath = "audio/sounds";

    struct Sound {
        std::string name;
        std::string file;  // content path without ".wav"
        ClipId clip = kNoClip;
        float volume = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
        Voice source;

        static Sound FromJson(const nlohmann::json& object, JsonReader& reader);
    };

    AudioManager() = default;
    // A copy loads its own table and players when it wakes.
    AudioManager(const AudioManager& other) : Singleton<AudioManager>(other) {}

    // The device managers made after this call play through; null: a shared NullAudio.
    // The device must outlive them.
    static void UseDevice(AudioDevice* device);
    static AudioDevice& Device();

    // Applies the player's music and sound settings (MainModel::musicState, soundState).
    void HandleAudioData();
    void TurnOnMusic();
    void MuteMusic();
    void TurnOnSound();
    void MuteSound();

    // By name, sounds first, then musics. Play restarts from the beginning.
    void Play(std::string_view name);
    void Stop(std::string_view name);
    void StopAll();
    void StopMusic();
    // Whether the music of that name plays; only musics are searched.
    bool IsPlaying(std::string_view name) const;

    std::vector<Sound> sounds;
    std::vector<Sound> musics;

protected:
    void Awake() override;
    void Update(float deltaTime) override;
    void OnDestroy() override;

private:
    Sound* Find(std::string_view name);
    void LoadTable();
    void CreatePlayers(std::vector<Sound>& list, bool music);

    AudioDevice* device_ = nullptr;
    Subscriptions clicks_;  // every button plays "click" before it acts
};

}  // namespace korvane
