/*
 * Implements the audio device by mixing in software. Callers load clips, create players and start
 * them, and Render turns the playing ones into 16-bit output. Sounds are mixed straight from
 * memory; music goes from its file through ReadMusic into the ring musicAhead_, from which
 * MixMusic takes it, so Update has to run often enough to keep the ring filled. The player list,
 * playback state and ring are changed under the lock, while slow work such as file reading and
 * resampling stays outside it. Render takes no lock itself.
 */
#include "engine/audio/mixing_audio.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/audio/mix.h"
#include "engine/audio/resample.h"
#include "engine/content.h"
#include "engine/log.h"

namespace korvane {

// Holds the device's lock for a scope.
class MixingAudio::Hold {
public:
    explicit Hold(const MixingAudio& audio) : audio_(audio) { audio_.Lock(); }
    ~Hold() { audio_.Unlock(); }
    // A copy would unlock a second time.
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

private:
    const MixingAudio& audio_;
};

// The block, the ring and the sum are each sized in whole frames times channels, so a full buffer
// never splits a frame.
MixingAudio::MixingAudio(PcmFormat format)
    : format_(format),
      musicBlock_(WavStream::kBlockFrames * static_cast<std::size_t>(format.channels)),
      musicAhead_(static_cast<std::size_t>(kMusicAheadSeconds * format.rate) * static_cast<std::size_t>(format.channels)),
      sum_(kMixFrames * static_cast<std::size_t>(format.channels)) {}

MixingAudio::~MixingAudio() = default;

ClipId MixingAudio::LoadClip(const Content& content, std::string_view resource) {
    return cache_.Load(content, resource, ClipCache::Kind::Sound, [this](const std::filesystem::path& file) {
        std::string why;
        auto samples = WavStream::ReadAll(file, format_, &why);
        if (!samples) {
            Log::Error(std::string(LogMarker::DesignerContent) + " sound " + file.string() + " " + why);
            return kNoClip;
        }
        Clip clip;
        // Taken before the samples are moved away. In stereo at 44100 Hz, 88200 samples last 88200
        // / 2 / 44100 = 1 second.
        clip.seconds = static_cast<double>(samples->size()) / format_.channels / format_.rate;
        clip.samples = std::move(*samples);
        return StoreClip(std::move(clip));
    });
}

ClipId MixingAudio::LoadMusic(const Content& content, std::string_view resource) {
    return cache_.Load(content, resource, ClipCache::Kind::Music, [this](const std::filesystem::path& file) {
        // Opened once to see that it plays; the samples are read as it plays.
        std::string why;
        const auto stream = WavStream::Open(file, format_.channels, true, &why);
        // Open is given the channel count but no rate, so a file at another rate is turned down
        // here and not played at the wrong speed.
        if (stream && stream->Info().sampleRate != format_.rate)
            why = "cannot be loaded: music plays at " + std::to_string(format_.rate) + " Hz, it is at " +
                  std::to_string(stream->Info().sampleRate) + " Hz";
        if (!stream || !why.empty()) {
            Log::Error(std::string(LogMarker::DesignerContent) + " music " + file.string() + " " + why);
            return kNoClip;
        }
        Clip clip;
        clip.music = true;
        clip.seconds = stream->Info().Seconds();
        clip.file = file;
        return StoreClip(std::move(clip));
    });
}

// Players point into the stored clips through SoundAt, so clips must stay where they are in memory
// while more are added.
ClipId MixingAudio::StoreClip(Clip clip) {
    clips_.push_back(std::move(clip));
    return static_cast<ClipId>(clips_.size() - 1);
}

double MixingAudio::ClipSeconds(ClipId clip) const {
    if (clip < 0 || clip >= static_cast<ClipId>(clips_.size())) return 0.0;
    return clips_[static_cast<std::size_t>(clip)].seconds;
}

const std::vector<std::int16_t>* MixingAudio::SoundAt(Clip& clip, float pitch) {
    const int key = static_cast<int>(std::lround(ClampPitch(pitch) * 1000.0f));
    if (key == 1000) return &clip.samples;
    // One lookup both finds the pitch and makes room for it; only a new entry, still empty, is
    // resampled.
    auto [at, added] = clip.pitched.try_emplace(key);
    if (added) at->second = ResampleFrames(clip.samples, format_.channels, static_cast<float>(key) / 1000.0f);
    return &at->second;
}

VoiceId MixingAudio::CreateVoice(ClipId clip, const VoiceSettings& settings) {
    auto player = std::make_unique<Player>();
    if (clip >= 0 && clip < static_cast<ClipId>(clips_.size())) {
        Clip& c = clips_[static_cast<std::size_t>(clip)];
        player->clip = clip;
        player->music = c.music;
        if (!c.music) player->sound = SoundAt(c, settings.pitch);
    }
    player->volume = ClampVolume(settings.volume);
    player->gain = GainOf(player->volume);
    player->loop = settings.loop;
    // Taken only now, so resampling in SoundAt doesn't hold up the output. It covers the list
    // itself, which Render walks.
    const Hold hold(*this);
    const auto free = std::find(players_.begin(), players_.end(), nullptr);
    if (free != players_.end()) {
        *free = std::move(player);
        return static_cast<VoiceId>(free - players_.begin());
    }
    players_.push_back(std::move(player));
    return static_cast<VoiceId>(players_.size() - 1);
}

const MixingAudio::Player* MixingAudio::Find(VoiceId voice) const {
    if (voice < 0 || voice >= static_cast<VoiceId>(players_.size())) return nullptr;
    return players_[static_cast<std::size_t>(voice)].get();
}

MixingAudio::Player* MixingAudio::Find(VoiceId voice) { return const_cast<Player*>(std::as_const(*this).Find(voice)); }

void MixingAudio::ReleaseVoice(VoiceId voice) {
    if (!Find(voice)) return;
    // Stop takes the lock itself, so it runs before the hold below. For music it also clears
    // musicPlayer_, which would otherwise name an empty slot.
    Stop(voice);
    const Hold hold(*this);
    players_[static_cast<std::size_t>(voice)].reset();
}

void MixingAudio::Play(VoiceId voice) {
    Player* player = Find(voice);
    if (!player) return;
    if (player->music) {
        PlayMusic(voice, *player);
        return;
    }
    if (!player->sound) return;
    const Hold hold(*this);
    player->position = 0;
    // An empty sound never counts as playing.
    player->playing = !player->sound->empty();
}

void MixingAudio::PlayMusic(VoiceId voice, const Player& player) {
    // The old music ends even if the new file then fails to open, which leaves silence.
    StopMusic();
    std::string why;
    const Clip& clip = clips_[static_cast<std::size_t>(player.clip)];
    music_ = WavStream::Open(clip.file, format_.channels, player.loop, &why);
    if (!music_) {
        Log::Warning("a music did not start: " + clip.file.string() + " " + why);
        return;
    }
    {
        const Hold hold(*this);
        musicPlayer_ = voice;
    }
    // Fills the ring right away, so the music needn't wait for the next Update.
    ReadMusic();
}

void MixingAudio::StopMusic() {
    {
        // The owner and the ring change together, so no leftover samples are mixed for the next
        // music. The stream can be closed outside the lock because Render reads only the ring.
        const Hold hold(*this);
        musicPlayer_ = kNoVoice;
        musicAhead_.Clear();
    }
    music_.reset();
}

void MixingAudio::Stop(VoiceId voice) {
    Player* player = Find(voice);
    if (!player) return;
    if (player->music) {
        if (musicPlayer_ == voice) StopMusic();
        return;
    }
    const Hold hold(*this);
    player->playing = false;
    player->position = 0;
}

bool MixingAudio::IsPlaying(VoiceId voice) const {
    const Player* player = Find(voice);
    if (!player) return false;
    const Hold hold(*this);
    // Samples may still wait in the ring after the file has ended, so both must be finished.
    // music_ is set whenever musicPlayer_ is: PlayMusic opens it first and StopMusic clears the
    // owner first.
    if (player->music) return musicPlayer_ == voice && !(music_->Ended() && musicAhead_.Size() == 0);
    return player->playing;
}

void MixingAudio::SetVolume(VoiceId voice, float volume) {
    Player* player = Find(voice);
    if (!player) return;
    const Hold hold(*this);
    // The gain is worked out here once, so Render needs no conversion from volume.
    player->volume = ClampVolume(volume);
    player->gain = GainOf(player->volume);
}

float MixingAudio::Volume(VoiceId voice) const {
    const Player* player = Find(voice);
    return player ? player->volume : 0.0f;
}

std::size_t MixingAudio::PlayBytes(VoiceId voice) const {
    const Player* player = Find(voice);
    return player && player->sound ? player->sound->size() * sizeof(std::int16_t) : 0;
}

void MixingAudio::Update(float /*seconds*/) { ReadMusic(); }

// Tops up the ring block by block until it is full or the stream ends. The lock is held only to
// ask for room and to write, never during the file read.
void MixingAudio::ReadMusic() {
    if (!music_) return;
    const auto frame = static_cast<std::size_t>(format_.channels);
    while (!music_->Ended()) {
        std::size_t room = 0;
        {
            const Hold hold(*this);
            room = musicAhead_.Free();
        }
        // Only the output takes from the ring meanwhile, so the room can only grow.
        const std::size_t wanted = std::min(room, musicBlock_.size()) / frame * frame;
        // Room is rounded down to whole frames, so 1001 free samples in stereo count as 1000 and
        // left and right can't swap. Less than one frame means full for now.
        if (wanted == 0) return;
        const std::size_t got = music_->Read(std::span(musicBlock_).first(wanted));
        const Hold hold(*this);
        musicAhead_.Write(std::span<const std::int16_t>(musicBlock_).first(got));
    }
}

// With no music, musicPlayer_ is kNoVoice and Find gives null. If the ring runs dry, the rest of
// the sum just gets no music and the player stays the owner.
void MixingAudio::MixMusic(std::span<std::int32_t> sum) {
    const Player* player = Find(musicPlayer_);
    if (!player) return;
    std::size_t done = 0;
    while (done < sum.size() && musicAhead_.Size() > 0) {
        const std::size_t added = AddScaled(sum.subspan(done), musicAhead_.Front(), player->gain);
        musicAhead_.Consume(added);
        done += added;
    }
}

// Output longer than sum_ is made in passes: with room for 1000 samples, 2500 take passes of 1000,
// 1000 and 500. Positions live in the players, so each pass goes on where the last stopped.
void MixingAudio::Render(std::span<std::int16_t> out) {
    while (!out.empty()) {
        const std::size_t count = std::min(out.size(), sum_.size());
        const auto sum = std::span(sum_).first(count);
        // Voices add to the sum, so what the last pass left must go first.
        std::fill(sum.begin(), sum.end(), 0);
        for (const auto& player : players_)
            if (player && player->playing)
                player->playing = AddClip(sum, *player->sound, player->position, player->gain, player->loop);
        MixMusic(sum);
        // Limiting comes after all voices are in: 30000 + 10000 - 15000 comes out as 25000, where
        // limiting at each step would give 17767.
        Saturate(sum, out.first(count));
        out = out.subspan(count);
    }
}

}  // namespace korvane
