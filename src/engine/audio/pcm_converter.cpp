/*
 * Wraps an SDL audio stream: Create checks the file's sample layout and opens the stream, then
 * callers alternate Put with file bytes and Get for converted samples.
 */
#include "engine/audio/pcm_converter.h"

#include <SDL.h>

namespace korvane {
namespace {

// SDL's name for a WAV file's samples (which are little-endian); 0 when it has none.
SDL_AudioFormat SdlFormatOf(const WavInfo& info) {
    // Float samples are taken at 32 bits only; integer widths outside the switch, such as 24, also
    // give 0 and make Create fail.
    if (info.floatSamples) return info.bitsPerSample == 32 ? AUDIO_F32LSB : 0;
    switch (info.bitsPerSample) {
        case 8: return AUDIO_U8;
        case 16: return AUDIO_S16LSB;
        case 32: return AUDIO_S32LSB;
        default: return 0;
    }
}

}  // namespace

std::optional<PcmConverter> PcmConverter::Create(const WavInfo& from, int channels, std::string* why) {
    const SDL_AudioFormat format = SdlFormatOf(from);
    // The channel count must fit the Uint8 SDL takes, and frames must be packed without padding:
    // 16-bit stereo needs a blockAlign of 4.
    if (format == 0 || from.channels > 255 || from.blockAlign != from.channels * from.bitsPerSample / 8) {
        if (why) *why = "has " + std::to_string(from.bitsPerSample) + "-bit samples in " +
                        std::to_string(from.blockAlign) + "-byte frames, which cannot be played";
        return std::nullopt;
    }
    // The same rate on both sides means SDL changes only format and channels.
    SDL_AudioStream* stream = SDL_NewAudioStream(format, static_cast<Uint8>(from.channels), from.sampleRate,
                                                 AUDIO_S16SYS, static_cast<Uint8>(channels), from.sampleRate);
    if (!stream) {
        if (why) *why = std::string("cannot be converted: ") + SDL_GetError();
        return std::nullopt;
    }
    return PcmConverter(stream);
}

void PcmConverter::Free::operator()(_SDL_AudioStream* stream) const { SDL_FreeAudioStream(stream); }

bool PcmConverter::Put(std::span<const char> bytes) {
    return bytes.empty() || SDL_AudioStreamPut(stream_.get(), bytes.data(), static_cast<int>(bytes.size())) == 0;
}

std::size_t PcmConverter::Get(std::span<std::int16_t> out) {
    const int bytes = SDL_AudioStreamGet(stream_.get(), out.data(), static_cast<int>(out.size_bytes()));
    // SDL answers in bytes, negative on error, so a result of 0 means either nothing ready or a
    // failure.
    return bytes > 0 ? static_cast<std::size_t>(bytes) / sizeof(std::int16_t) : 0;
}

}  // namespace korvane
