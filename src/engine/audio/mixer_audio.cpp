/*
 * Implements the audio device on SDL_mixer. Loading goes through the cache and yields an index
 * into clips_; CreateVoice joins a clip to a player, whose id is an index into players_. Sounds
 * play on the channel their player holds, while all music players share one stream and
 * musicPlayer_ says whose it is. Open must succeed before anything else, and the destructor undoes
 * it in reverse.
 */
#include "engine/audio/mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>
#include <utility>

#include "engine/audio/resample.h"
#include "engine/content.h"
#include "engine/log.h"

namespace korvane {
namespace {

// Set only once the output is fully open and cleared last in the destructor, so a failed Open can
// be tried again.
bool& DeviceOpen() {
    static bool open = false;
    return open;
}

constexpr int kBytesPerSample = 2;  // the output is opened as signed 16-bit

int MixVolume(float volume) { return static_cast<int>(std::lround(ClampVolume(volume) * MIX_MAX_VOLUME)); }

}  // namespace

std::unique_ptr<MixerAudio> MixerAudio::Open() {
    if (DeviceOpen()) {
        Log::Error(std::string(LogMarker::Dev) + " the sound output is already open");
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Error(std::string("no sound: ") + SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(kSampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Error(std::string("no sound: ") + Mix_GetError());
        // Balances the SDL_InitSubSystem above, as no object exists yet whose destructor would do
        // it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // Read back because the device may run at another rate or channel count than asked for;
    // durations and resampling use these values.
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    const char* driver = SDL_GetCurrentAudioDriver();
    Log::Info("sound: " + std::to_string(rate) + " Hz, " + std::to_string(channels) + " channels, driver " +
              (driver ? driver : "unknown"));
    DeviceOpen() = true;
    return std::unique_ptr<MixerAudio>(new MixerAudio(rate, channels));
}

MixerAudio::MixerAudio(int rate, int channels) : rate_(rate), channels_(channels) {
    // SDL_mixer starts with 8 channels. Dropping them makes its count agree with channelCount_,
    // which starts at 0.
    Mix_AllocateChannels(0);
}

MixerAudio::~MixerAudio() {
    // Playback stops before the chunks and music are freed, and they are freed before the mixer
    // closes. The pitched map never holds clip.chunk itself, so no chunk is freed twice.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (Clip& clip : clips_) {
        for (auto& [pitch, chunk] : clip.pitched) Mix_FreeChunk(chunk);
        if (clip.chunk) Mix_FreeChunk(clip.chunk);
        if (clip.music) Mix_FreeMusic(clip.music);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    DeviceOpen() = false;
}

ClipId MixerAudio::LoadClip(const Content& content, std::string_view resource) {
    return cache_.Load(content, resource, ClipCache::Kind::Sound, [this](const std::filesystem::path& file) {
        // Mix_LoadWAV converts the file to the output's format, which lets ClipSeconds and ChunkAt
        // treat the bytes as output samples.
        Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
        if (!chunk) {
            Log::Error(std::string(LogMarker::DesignerContent) + " sound " + file.string() + " cannot be loaded: " +
                       Mix_GetError());
            return kNoClip;
        }
        return AddClip({chunk, {}, nullptr, 0.0});
    });
}

ClipId MixerAudio::LoadMusic(const Content& content, std::string_view resource) {
    return cache_.Load(content, resource, ClipCache::Kind::Music, [this](const std::filesystem::path& file) {
        // Opens the file and reads its header; the samples are read as they play.
        Mix_Music* music = Mix_LoadMUSType_RW(SDL_RWFromFile(file.string().c_str(), "rb"), MUS_WAV, 1);
        if (!music) {
            Log::Error(std::string(LogMarker::DesignerContent) + " music " + file.string() + " cannot be loaded: " +
                       Mix_GetError());
            return kNoClip;
        }
        // Mix_MusicDuration gives a negative number when the length is unknown; that becomes 0.
        return AddClip({nullptr, {}, music, std::max(0.0, Mix_MusicDuration(music))});
    });
}

// Clips are not removed before the destructor, so an index stays a valid id for the device's life.
ClipId MixerAudio::AddClip(Clip clip) {
    clips_.push_back(std::move(clip));
    return static_cast<ClipId>(clips_.size() - 1);
}

double MixerAudio::ClipSeconds(ClipId clip) const {
    if (clip < 0 || clip >= static_cast<ClipId>(clips_.size())) return 0.0;
    const Clip& c = clips_[static_cast<std::size_t>(clip)];
    if (c.music) return c.musicSeconds;
    // In stereo at 44100 Hz, 176400 bytes are 176400 / 4 / 44100 = 1 second.
    return static_cast<double>(c.chunk->alen) / (kBytesPerSample * channels_) / rate_;
}

// Pitches that round to the same thousandth share one chunk: 1.5 and 1.5002 both give key 1500.
// The resampling uses the key and not the raw pitch, so the result doesn't depend on which came
// first.
Mix_Chunk* MixerAudio::ChunkAt(Clip& clip, float pitch) {
    const int key = static_cast<int>(std::lround(ClampPitch(pitch) * 1000.0f));
    if (key == 1000) return clip.chunk;
    if (const auto it = clip.pitched.find(key); it != clip.pitched.end()) return it->second;

    const std::span<const std::int16_t> samples(reinterpret_cast<const std::int16_t*>(clip.chunk->abuf),
                                                clip.chunk->alen / kBytesPerSample);
    const auto resampled = ResampleFrames(samples, channels_, static_cast<float>(key) / 1000.0f);
    // Allocated the way SDL_mixer frees it: both buffers with SDL_malloc, allocated set.
    auto* chunk = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
    const std::size_t bytes = resampled.size() * kBytesPerSample;
    // At least one byte is asked for, so a null buffer means failure even when the resampled sound
    // is empty.
    auto* buffer = static_cast<Uint8*>(SDL_malloc(std::max<std::size_t>(bytes, 1)));
    // Out of memory, the sound plays at its normal pitch. SDL_free accepts null, so it doesn't
    // matter which allocation failed.
    if (!chunk || !buffer) {
        SDL_free(chunk);
        SDL_free(buffer);
        return clip.chunk;
    }
    std::memcpy(buffer, resampled.data(), bytes);
    chunk->allocated = 1;
    chunk->abuf = buffer;
    chunk->alen = static_cast<Uint32>(bytes);
    chunk->volume = MIX_MAX_VOLUME;
    clip.pitched.emplace(key, chunk);
    return chunk;
}

// Released channels are used again before the mixer is given another, so the channel count follows
// the most sound players alive at once.
int MixerAudio::TakeChannel() {
    if (!freeChannels_.empty()) {
        const int channel = freeChannels_.back();
        freeChannels_.pop_back();
        return channel;
    }
    const int channel = channelCount_++;
    Mix_AllocateChannels(channelCount_);
    return channel;
}

VoiceId MixerAudio::CreateVoice(ClipId clip, const VoiceSettings& settings) {
    auto player = std::make_unique<Player>();
    // An unknown clip leaves chunk and music null; the player still gets an id and a channel, and
    // Play returns early for it.
    if (clip >= 0 && clip < static_cast<ClipId>(clips_.size())) {
        Clip& c = clips_[static_cast<std::size_t>(clip)];
        player->music = c.music;
        if (c.chunk) player->chunk = ChunkAt(c, settings.pitch);
    }
    player->volume = ClampVolume(settings.volume);
    player->loop = settings.loop;
    if (!player->music) {
        player->channel = TakeChannel();
        // Set for each new player, as a reused channel still has the volume of its last owner.
        Mix_Volume(player->channel, MixVolume(player->volume));
    }
    // Filling a released slot leaves the other players' ids unchanged, but a released id can come
    // back for a new player.
    const auto free = std::find(players_.begin(), players_.end(), nullptr);
    if (free != players_.end()) {
        *free = std::move(player);
        return static_cast<VoiceId>(free - players_.begin());
    }
    players_.push_back(std::move(player));
    return static_cast<VoiceId>(players_.size() - 1);
}

const MixerAudio::Player* MixerAudio::Find(VoiceId voice) const {
    if (voice < 0 || voice >= static_cast<VoiceId>(players_.size())) return nullptr;
    return players_[static_cast<std::size_t>(voice)].get();
}

MixerAudio::Player* MixerAudio::Find(VoiceId voice) { return const_cast<Player*>(std::as_const(*this).Find(voice)); }

void MixerAudio::ReleaseVoice(VoiceId voice) {
    const Player* player = Find(voice);
    if (!player) return;
    // Must come before the channel is handed back, or the old sound would go on in the next
    // player's channel.
    Stop(voice);
    if (player->channel >= 0) freeChannels_.push_back(player->channel);
    players_[static_cast<std::size_t>(voice)].reset();
}

void MixerAudio::PlayMusic(VoiceId voice, const Player& player) {
    Mix_HaltMusic();
    // Ownership moves before the start, so the previous music player reports not playing at once;
    // a failed start clears it again.
    musicPlayer_ = voice;
    Mix_VolumeMusic(MixVolume(player.volume));
    // Music takes the number of plays, so 1 is once, whereas Mix_PlayChannel takes the number of
    // repeats, so 0 is once. -1 loops endlessly in both.
    if (Mix_PlayMusic(player.music, player.loop ? -1 : 1) < 0) {
        Log::Warning(std::string("a music did not start: ") + Mix_GetError());
        musicPlayer_ = kNoVoice;
    }
}

void MixerAudio::Play(VoiceId voice) {
    const Player* player = Find(voice);
    if (!player) return;
    if (player->music) {
        PlayMusic(voice, *player);
        return;
    }
    if (!player->chunk) return;
    Mix_HaltChannel(player->channel);
    if (Mix_PlayChannel(player->channel, player->chunk, player->loop ? -1 : 0) < 0)
        Log::Warning(std::string("a sound did not start: ") + Mix_GetError());
}

void MixerAudio::Stop(VoiceId voice) {
    const Player* player = Find(voice);
    if (!player) return;
    if (player->channel >= 0) Mix_HaltChannel(player->channel);
    // A music player that has lost the stream must not halt the one that took it over.
    if (player->music && musicPlayer_ == voice) {
        Mix_HaltMusic();
        musicPlayer_ = kNoVoice;
    }
}

bool MixerAudio::IsPlaying(VoiceId voice) const {
    const Player* player = Find(voice);
    if (!player) return false;
    if (player->music) return musicPlayer_ == voice && Mix_PlayingMusic() != 0;
    return player->chunk && Mix_Playing(player->channel) != 0;
}

void MixerAudio::SetVolume(VoiceId voice, float volume) {
    Player* player = Find(voice);
    if (!player) return;
    player->volume = ClampVolume(volume);
    if (player->channel >= 0) Mix_Volume(player->channel, MixVolume(player->volume));
    // For a music player without the stream only the stored volume changes; PlayMusic applies it
    // at the next start.
    if (player->music && musicPlayer_ == voice) Mix_VolumeMusic(MixVolume(player->volume));
}

float MixerAudio::Volume(VoiceId voice) const {
    const Player* player = Find(voice);
    return player ? player->volume : 0.0f;
}

std::size_t MixerAudio::PlayBytes(VoiceId voice) const {
    const Player* player = Find(voice);
    return player && player->chunk ? player->chunk->alen : 0;
}

}  // namespace korvane
