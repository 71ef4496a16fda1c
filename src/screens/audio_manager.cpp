/*
 * Loads the sound table, gives each entry a voice on the audio device, and plays, stops or mutes
 * entries by name. Waking fixes the device, reads the table and then creates the voices, in that
 * order, because each stage uses the result of the one before. Muting and unmuting only change
 * voice volumes, with the table's volume kept in the entry as the value to return to.
 */
#include "screens/audio_manager.h"

#include <nlohmann/json.hpp>

#include "data/game_constant.h"
#include "data/json_records.h"
#include "data/main_model.h"
#include "engine/audio/null_audio.h"
#include "engine/content.h"
#include "engine/log.h"
#include "engine/ui/button.h"

namespace korvane {
namespace {

AudioDevice*& ChosenDevice() {
    static AudioDevice* device = nullptr;
    return device;
}

}  // namespace

// The clip and the voice are not part of the record; CreatePlayers fills them in later.
AudioManager::Sound AudioManager::Sound::FromJson(const nlohmann::json& object, JsonReader& reader) {
    Sound sound;
    reader.Read(object, "name", sound.name);
    reader.Read(object, "file", sound.file);
    reader.Read(object, "volume", sound.volume);
    reader.Read(object, "pitch", sound.pitch);
    reader.Read(object, "loop", sound.loop);
    return sound;
}

void AudioManager::UseDevice(AudioDevice* device) { ChosenDevice() = device; }

// The silent fallback is shared by all callers and lives until the program ends, so the returned
// reference stays valid even when no device was chosen.
AudioDevice& AudioManager::Device() {
    static NullAudio silent;
    AudioDevice* device = ChosenDevice();
    return device ? *device : silent;
}

void AudioManager::Awake() {
    Singleton<AudioManager>::Awake();
    // The base Awake can leave this object marked as destroyed. Returning here keeps such an
    // instance from loading sounds or answering clicks.
    if (Object().IsDestroyed()) return;
    // Kept for the life of this manager: a later UseDevice does not move voices that already
    // exist.
    device_ = &Device();
    LoadTable();
    CreatePlayers(sounds, false);
    CreatePlayers(musics, true);
    // The callback captures this; the subscription is held in clicks_, a member of the same
    // object.
    Button::onAnyClick.Subscribe(clicks_, [this] { Play(GameConstant::AUDIO_CLICK); });
}

void AudioManager::LoadTable() {
    const Content* content = GetWorld().GetContent();
    if (!content) {
        Log::Error(std::string(LogMarker::Dev) + " AudioManager: the world has no content, so there is no sound");
        return;
    }
    const auto table = content->ReadShared(kTablePath);
    // Without a table both lists stay empty, so later calls by name find nothing.
    if (!table) return;
    JsonReader reader(content->FileOf(kTablePath).string());
    ReadRecords<Sound>(*table, "sounds", reader, sounds);
    ReadRecords<Sound>(*table, "musics", reader, musics);
}

// Music and sounds differ only in how the clip is loaded; volume, pitch and loop reach the voice
// the same way. Without content the clip keeps its kNoClip default.
void AudioManager::CreatePlayers(std::vector<Sound>& list, bool music) {
    const Content* content = GetWorld().GetContent();
    for (Sound& sound : list) {
        if (content)
            sound.clip = music ? device_->LoadMusic(*content, sound.file) : device_->LoadClip(*content, sound.file);
        sound.source = Voice::Create(*device_, sound.clip, {sound.volume, sound.pitch, sound.loop});
    }
}

void AudioManager::Update(float /*deltaTime*/) {
    // Sound runs in real time, whatever the game's time scale.
    if (device_) device_->Update(GetWorld().RealDeltaTime());
}

void AudioManager::OnDestroy() {
    Singleton<AudioManager>::OnDestroy();
    for (auto* list : {&sounds, &musics})
        for (Sound& sound : *list) sound.source.Release();
}

// Only the value 1 turns a group on; any other value mutes it. Music and sounds are handled
// independently.
void AudioManager::HandleAudioData() {
    if (MainModel::musicState == 1)
        TurnOnMusic();
    else
        MuteMusic();
    if (MainModel::soundState == 1)
        TurnOnSound();
    else
        MuteSound();
}

// Returns each voice to its entry's own volume, so an entry at 0.4 comes back at 0.4 and not at
// full volume.
void AudioManager::TurnOnMusic() {
    for (const Sound& music : musics) music.source.SetVolume(music.volume);
}

void AudioManager::MuteMusic() {
    for (const Sound& music : musics) music.source.SetVolume(0.0f);
}

void AudioManager::TurnOnSound() {
    for (const Sound& sound : sounds) sound.source.SetVolume(sound.volume);
}

void AudioManager::MuteSound() {
    for (const Sound& sound : sounds) sound.source.SetVolume(0.0f);
}

// A name present in both lists gives the sound, never the music. The pointer refers into a vector
// and holds only until that list is changed.
AudioManager::Sound* AudioManager::Find(std::string_view name) {
    for (auto* list : {&sounds, &musics})
        for (Sound& sound : *list)
            if (sound.name == name) return &sound;
    return nullptr;
}

// An unknown name is logged and nothing plays, whereas Stop ignores one silently.
void AudioManager::Play(std::string_view name) {
    if (Sound* sound = Find(name)) {
        sound->source.Play();
        return;
    }
    Log::Info("==========AudioManager: Audio name not found");
}

void AudioManager::Stop(std::string_view name) {
    if (Sound* sound = Find(name)) sound->source.Stop();
}

void AudioManager::StopAll() {
    for (const Sound& sound : sounds) sound.source.Stop();
    StopMusic();
}

void AudioManager::StopMusic() {
    for (const Sound& music : musics) music.source.Stop();
}

// The name of an entry in sounds logs the warning and gives false, even while that sound is
// playing.
bool AudioManager::IsPlaying(std::string_view name) const {
    for (const Sound& music : musics)
        if (music.name == name) return music.source.IsPlaying();
    Log::Warning("Music " + std::string(name) + " not found");
    return false;
}

}  // namespace korvane
