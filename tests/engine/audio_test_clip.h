#pragma once

// Writes small 16-bit PCM WAV files for the audio tests.

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace korvane::testing_support {

inline void PutLe(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A tone of `frames` frames; extraChunk puts a LIST chunk between format and data.
inline void WriteTestWav(const std::filesystem::path& file, std::uint32_t frames, int channels = 1,
                         int rate = 44100, bool extraChunk = false) {
    std::filesystem::create_directories(file.parent_path());
    std::string data;
    for (std::uint32_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c) {
            const double s = 0.5 * std::sin(6.283185307 * 440.0 * i / rate);
            PutLe(data, static_cast<std::uint16_t>(static_cast<std::int16_t>(s * 32767.0)), 2);
        }
    std::string out = "RIFF";
    const std::string list = extraChunk ? std::string("LIST\x04\x00\x00\x00INFO", 12) : std::string();
    PutLe(out, static_cast<std::uint32_t>(36 + list.size() + data.size()), 4);
    out += "WAVEfmt ";
    PutLe(out, 16, 4);
    PutLe(out, 1, 2);
    PutLe(out, static_cast<std::uint32_t>(channels), 2);
    PutLe(out, static_cast<std::uint32_t>(rate), 4);
    PutLe(out, static_cast<std::uint32_t>(rate * channels * 2), 4);
    PutLe(out, static_cast<std::uint32_t>(channels * 2), 2);
    PutLe(out, 16, 2);
    out += list;
    out += "data";
    PutLe(out, static_cast<std::uint32_t>(data.size()), 4);
    out += data;
    std::ofstream(file, std::ios::binary) << out;
}

}  // namespace korvane::testing_support
