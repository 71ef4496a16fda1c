#pragma once

#include <cstdint>
#include <filesystem>
#include <istream>
#include <optional>
#include <string>

namespace korvane {

// The format of a PCM WAV file, read from its header.
struct WavInfo {
    int sampleRate = 0;
    int channels = 0;
    int bitsPerSample = 0;
    int blockAlign = 0;          // bytes of one frame
    bool floatSamples = false;   // IEEE float rather than integer samples
    std::uint64_t dataOffset = 0;  // where the first frame starts in the file
    std::uint64_t frames = 0;

    double Seconds() const { return sampleRate > 0 ? static_cast<double>(frames) / sampleRate : 0.0; }

    // Nothing for a missing file or one that is no PCM WAV; why goes to error. A data chunk
    // that claims more than the file holds counts the frames the file holds.
    static std::optional<WavInfo> Read(const std::filesystem::path& file, std::string* error = nullptr);
    static std::optional<WavInfo> Read(std::istream& in, std::string* error = nullptr);
};

}  // namespace korvane
