#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "synth/signal.h"

namespace korvane::synth {

// 16-bit PCM sound, interleaved when stereo.
struct WavFile {
    int sampleRate = kSampleRate;
    int channels = 1;
    std::vector<std::int16_t> samples;

    std::size_t Frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
    double Seconds() const { return sampleRate > 0 ? static_cast<double>(Frames()) / sampleRate : 0.0; }
    // Sample of a channel as +-1 full scale.
    double At(std::size_t frame, int channel) const {
        return samples[frame * static_cast<std::size_t>(channels) + static_cast<std::size_t>(channel)] / 32768.0;
    }

    // Rounds to 16 bits; values beyond full scale are clamped.
    static WavFile FromMono(const Signal& signal);
    static WavFile FromStereo(const Stereo& signal);

    // A canonical 44-byte-header RIFF file. False, with the reason in error, on failure.
    bool Write(const std::filesystem::path& file, std::string* error = nullptr) const;
    // Reads 16-bit PCM WAV files (other chunks skipped); nothing for anything else.
    static std::optional<WavFile> Read(const std::filesystem::path& file, std::string* error = nullptr);
};

}  // namespace korvane::synth
