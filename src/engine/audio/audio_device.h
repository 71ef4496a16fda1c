#pragma once

#include <string_view>

namespace korvane {

class Content;

// A loaded sound file.
using ClipId = int;
inline constexpr ClipId kNoClip = -1;
// A player of one clip; each player restarts only its own sound.
using VoiceId = int;
inline constexpr VoiceId kNoVoice = -1;

// Volumes outside 0..1 are clamped; one that is no number is silence.
inline float ClampVolume(float volume) { return volume >= 0.0f ? (volume <= 1.0f ? volume : 1.0f) : 0.0f; }

struct VoiceSettings {
    float volume = 1.0f;  // 0..1
    float pitch = 1.0f;   // playback rate: 2 plays an octave up in half the time
    bool loop = false;
};

// Plays clips through players. Clips are WAV files named by content path without the
// extension ("audio/click" is content/audio/click.wav). A sound clip is held in memory; a
// music clip is read from its file as it plays, and one music sounds at a time: starting a
// music player stops the music that played before. Music plays at pitch 1.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // Loads a clip once; later loads of the same path give the same clip. A missing or
    // unreadable file logs the path and gives kNoClip.
    virtual ClipId LoadClip(const Content& content, std::string_view resource) = 0;
    // The same for a music clip; a path loaded as a sound and as music gives two clips.
    virtual ClipId LoadMusic(const Content& content, std::string_view resource) = 0;
    // Length at pitch 1; 0 for kNoClip.
    virtual double ClipSeconds(ClipId clip) const = 0;

    // A new player; a player of kNoClip accepts every call and never sounds.
    virtual VoiceId CreateVoice(ClipId clip, const VoiceSettings& settings) = 0;
    virtual void ReleaseVoice(VoiceId voice) = 0;

    // Starts from the beginning, also when already playing.
    virtual void Play(VoiceId voice) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
    // Takes effect at once, also on a playing sound; clamped to 0..1.
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual float Volume(VoiceId voice) const = 0;

    // Real seconds since the last call; a device without its own clock counts time here.
    virtual void Update(float seconds) { (void)seconds; }
};

}  // namespace korvane
