/*
 * Tracks playback by arithmetic alone: loading reads a file's length from its WAV header data, and
 * Update adds elapsed time to each playing player until that length, divided by pitch, is reached.
 * Clip and voice ids are indices into clips_ and players_, and the voice calls go through Find,
 * which turns an unknown or released id into null so that they do nothing or return a neutral
 * value. Nothing here locks, so calls must not overlap.
 */
#include "engine/audio/null_audio.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/resample.h"
#include "engine/audio/wav_info.h"
#include "engine/log.h"

namespace korvane {

ClipId NullAudio::LoadClip(const Content& content, std::string_view resource) {
    return Load(content, resource, ClipCache::Kind::Sound);
}

ClipId NullAudio::LoadMusic(const Content& content, std::string_view resource) {
    return Load(content, resource, ClipCache::Kind::Music);
}

ClipId NullAudio::Load(const Content& content, std::string_view resource, ClipCache::Kind kind) {
    return cache_.Load(content, resource, kind, [&](const std::filesystem::path& file) {
        std::string why;
        const auto info = WavInfo::Read(file, &why);
        if (!info) {
            Log::Error(std::string(LogMarker::DesignerContent) + " sound " + file.string() + " " + why);
            return kNoClip;
        }
        // Clips are only ever appended, so the index handed out as the id stays good for the
        // device's lifetime.
        clips_.push_back({info->Seconds(), kind == ClipCache::Kind::Music});
        return static_cast<ClipId>(clips_.size() - 1);
    });
}

bool NullAudio::IsMusic(ClipId clip) const {
    return clip >= 0 && clip < static_cast<ClipId>(clips_.size()) && clips_[static_cast<std::size_t>(clip)].music;
}

double NullAudio::ClipSeconds(ClipId clip) const {
    if (clip < 0 || clip >= static_cast<ClipId>(clips_.size())) return 0.0;
    return clips_[static_cast<std::size_t>(clip)].seconds;
}

VoiceId NullAudio::CreateVoice(ClipId clip, const VoiceSettings& settings) {
    Player player;
    // A clip without length is replaced by kNoClip, which Play refuses; a playing player's length
    // is therefore above zero, as the fmod in Update needs.
    player.clip = ClipSeconds(clip) > 0.0 ? clip : kNoClip;
    player.settings = settings;
    player.settings.volume = ClampVolume(settings.volume);
    player.settings.pitch = IsMusic(clip) ? 1.0f : ClampPitch(settings.pitch);
    // The first released slot is used again before the list grows, so an id kept after
    // ReleaseVoice may later name a different player.
    const auto free = std::find_if(players_.begin(), players_.end(), [](const auto& p) { return !p.has_value(); });
    if (free != players_.end()) {
        *free = player;
        return static_cast<VoiceId>(free - players_.begin());
    }
    players_.push_back(player);
    return static_cast<VoiceId>(players_.size() - 1);
}

void NullAudio::ReleaseVoice(VoiceId voice) {
    if (Find(voice)) players_[static_cast<std::size_t>(voice)].reset();
}

const NullAudio::Player* NullAudio::Find(VoiceId voice) const {
    if (voice < 0 || voice >= static_cast<VoiceId>(players_.size())) return nullptr;
    const auto& player = players_[static_cast<std::size_t>(voice)];
    return player ? &*player : nullptr;
}

NullAudio::Player* NullAudio::Find(VoiceId voice) {
    // Casting const away is sound because this overload runs only on a non-const device.
    return const_cast<Player*>(std::as_const(*this).Find(voice));
}

void NullAudio::Play(VoiceId voice) {
    Player* player = Find(voice);
    if (!player || player->clip == kNoClip) return;
    // Starting music stops every music player, this one included, so the loop has to run before
    // playing is set below.
    if (IsMusic(player->clip))
        for (std::size_t i = 0; i < players_.size(); ++i)
            if (players_[i] && IsMusic(players_[i]->clip)) Stop(static_cast<VoiceId>(i));
    player->playing = true;
    player->position = 0.0;
    // Counts restarts too: Play on a player already playing rewinds it and adds one.
    ++player->starts;
}

void NullAudio::Stop(VoiceId voice) {
    if (Player* player = Find(voice)) {
        player->playing = false;
        player->position = 0.0;
    }
}

bool NullAudio::IsPlaying(VoiceId voice) const {
    const Player* player = Find(voice);
    return player && player->playing;
}

void NullAudio::SetVolume(VoiceId voice, float volume) {
    if (Player* player = Find(voice)) player->settings.volume = ClampVolume(volume);
}

float NullAudio::Volume(VoiceId voice) const {
    const Player* player = Find(voice);
    return player ? player->settings.volume : 0.0f;
}

double NullAudio::PlaySeconds(VoiceId voice) const {
    const Player* player = Find(voice);
    // A 3 second clip at pitch 2 lasts 1.5 seconds; the pitch was clamped in CreateVoice, so it is
    // never zero.
    return player ? ClipSeconds(player->clip) / static_cast<double>(player->settings.pitch) : 0.0;
}

void NullAudio::Update(float seconds) {
    // Written as a negation so that NaN is turned away along with zero and negative steps.
    if (!(seconds > 0.0f)) return;
    for (std::size_t i = 0; i < players_.size(); ++i) {
        auto& player = players_[i];
        if (!player || !player->playing) continue;
        const double length = PlaySeconds(static_cast<VoiceId>(i));
        player->position += static_cast<double>(seconds);
        if (player->position < length) continue;
        if (player->settings.loop) {
            // The remainder keeps the overshoot and copes with steps longer than a pass: at length
            // 2, position 6.5 becomes 0.5.
            player->position = std::fmod(player->position, length);
        } else {
            player->playing = false;
            player->position = 0.0;
        }
    }
}

double NullAudio::Position(VoiceId voice) const {
    const Player* player = Find(voice);
    return player ? player->position : 0.0;
}

int NullAudio::StartCount(VoiceId voice) const {
    const Player* player = Find(voice);
    return player ? player->starts : 0;
}

int NullAudio::VoiceCount() const {
    return static_cast<int>(std::count_if(players_.begin(), players_.end(), [](const auto& p) { return p.has_value(); }));
}

}  // namespace korvane
