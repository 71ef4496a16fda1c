#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "engine/audio/wav_info.h"

struct _SDL_AudioStream;

namespace korvane {

// Turns the frames of a WAV file into native 16-bit samples of the output's channels as
// they come, through SDL's audio stream, at the file's own rate (SDL 2's stream drops the
// last frames it resamples, so rates are the callers' business).
class PcmConverter {
public:
    // Nothing, with the reason in why, for a sample layout SDL cannot convert.
    static std::optional<PcmConverter> Create(const WavInfo& from, int channels, std::string* why);

    // Takes frames as the file holds them; false when SDL refused them.
    bool Put(std::span<const char> bytes);
    // Moves up to out.size() converted samples (whole frames) into out; gives that count.
    std::size_t Get(std::span<std::int16_t> out);

private:
    struct Free {
        void operator()(_SDL_AudioStream* stream) const;
    };
    explicit PcmConverter(_SDL_AudioStream* stream) : stream_(stream) {}

    std::unique_ptr<_SDL_AudioStream, Free> stream_;
};

}  // namespace korvane
