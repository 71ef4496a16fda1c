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

// The layout a test file declares in its format chunk.
struct TestWavFormat {
    int channels = 1;
    int rate = 44100;
    int bits = 16;
    int tag = 1;  // 1 integer PCM, 3 float
};

// A WAV file of the given sample bytes; extraChunk puts a LIST chunk between format and data.
inline void WriteWavBytes(const std::filesystem::path& file, const TestWavFormat& format, const std::string& data,
                          bool extraChunk = false) {
    std::filesystem::create_directories(file.parent_path());
    const int frameBytes = format.channels * format.bits / 8;
    std::string out = "RIFF";
    const std::string list = extraChunk ? std::string("LIST\x04\x00\x00\x00INFO", 12) : std::string();
    PutLe(out, static_cast<std::uint32_t>(36 + list.size() + data.size()), 4);
    out += "WAVEfmt ";
    PutLe(out, 16, 4);
    PutLe(out, static_cast<std::uint32_t>(format.tag), 2);
    PutLe(out, static_cast<std::uint32_t>(format.channels), 2);
    PutLe(out, static_cast<std::uint32_t>(format.rate), 4);
    PutLe(out, static_cast<std::uint32_t>(format.rate * frameBytes), 4);
    PutLe(out, static_cast<std::uint32_t>(frameBytes), 2);
    PutLe(out, static_cast<std::uint32_t>(format.bits), 2);
    out += list;
    out += "data";
    PutLe(out, static_cast<std::uint32_t>(data.size()), 4);
    out += data;
    std::ofstream(file, std::ios::binary) << out;
}

// 16-bit samples as a WAV file's data bytes.
inline std::string Samples16(const std::vector<std::int16_t>& samples) {
    std::string data;
    for (const std::int16_t s : samples) PutLe(data, static_cast<std::uint16_t>(s), 2);
    return data;
}

// A tone of `frames` frames; extraChunk puts a LIST chunk between format and data.
inline void WriteTestWav(const std::filesystem::path& file, std::uint32_t frames, int channels = 1,
                         int rate = 44100, bool extraChunk = false) {
    std::vector<std::int16_t> samples;
    for (std::uint32_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            samples.push_back(static_cast<std::int16_t>(0.5 * std::sin(6.283185307 * 440.0 * i / rate) * 32767.0));
    WriteWavBytes(file, {channels, rate, 16, 1}, Samples16(samples), extraChunk);
}

// Sample `channel` of frame `frame` of a counting clip: every frame differs, the left side
// counts up from -10000 and the right side down from 10000 (up to 20000 frames).
inline std::int16_t CountingSample(std::size_t frame, int channel) {
    const int value = channel == 0 ? static_cast<int>(frame) - 10000 : 10000 - static_cast<int>(frame);
    return static_cast<std::int16_t>(value);
}

// A stereo 44100 Hz counting clip of `frames` frames.
inline void WriteCountingWav(const std::filesystem::path& file, std::size_t frames) {
    std::vector<std::int16_t> samples;
    for (std::size_t i = 0; i < frames; ++i)
        for (const int c : {0, 1}) samples.push_back(CountingSample(i, c));
    WriteWavBytes(file, {2, 44100, 16, 1}, Samples16(samples));
}

// How many samples of out differ from a counting clip of `frames` frames played over and
// over from its first frame.
inline int CountingMismatches(const std::vector<std::int16_t>& out, std::size_t frames) {
    int wrong = 0;
    for (std::size_t i = 0; i < out.size(); ++i)
        wrong += out[i] != CountingSample((i / 2) % frames, static_cast<int>(i % 2));
    return wrong;
}

}  // namespace korvane::testing_support
