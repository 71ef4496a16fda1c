/*
 * Converts between floating-point signals and 16-bit PCM WAV files. The From functions build
 * interleaved samples, Write assembles the whole file in memory before opening the target, and
 * Read loads all bytes and walks the chunks until it reaches the sound data. Numbers are put
 * together byte by byte, low byte first, so the result doesn't depend on the machine's byte order.
 */
#include "synth/wav_file.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string_view>

namespace korvane::synth {
namespace {

std::int16_t ToPcm(double x) {
    // Rounds first, then clamps: 1.0 gives 32767 and -1.0 gives -32767, while 1.5 would give about
    // 49151 and is held at 32767. WavFile::At divides by 32768, so a full-scale sample reads back
    // slightly under 1.
    return static_cast<std::int16_t>(std::clamp(std::lround(x * 32767.0), -32768L, 32767L));
}

void Put16(std::string& out, std::uint32_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

void Put32(std::string& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

std::uint32_t Get32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint16_t Get16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

// The empty T is the failure value: false for Write, an empty optional for Read. A null error
// pointer just drops the reason.
template <class T>
T Fail(std::string* error, std::string_view why) {
    if (error) *error = std::string(why);
    return T{};
}

}  // namespace

WavFile WavFile::FromMono(const Signal& signal) {
    WavFile wav;
    wav.channels = 1;
    wav.samples.reserve(signal.size());
    for (double s : signal) wav.samples.push_back(ToPcm(s));
    return wav;
}

WavFile WavFile::FromStereo(const Stereo& signal) {
    WavFile wav;
    wav.channels = 2;
    wav.samples.reserve(signal.Frames() * 2);
    for (std::size_t i = 0; i < signal.Frames(); ++i) {
        wav.samples.push_back(ToPcm(signal.left[i]));
        wav.samples.push_back(ToPcm(signal.right[i]));
    }
    return wav;
}

bool WavFile::Write(const std::filesystem::path& file, std::string* error) const {
    if (channels < 1 || sampleRate < 1) return Fail<bool>(error, "invalid format");
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    const auto blockAlign = static_cast<std::uint32_t>(channels * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The RIFF size leaves out its own 8 bytes of tag and length, hence 36 of the 44 header bytes
    // plus the data.
    Put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, static_cast<std::uint32_t>(channels));
    Put32(out, static_cast<std::uint32_t>(sampleRate));
    Put32(out, static_cast<std::uint32_t>(sampleRate) * blockAlign);
    Put16(out, blockAlign);
    Put16(out, 16);
    out += "data";
    Put32(out, dataBytes);
    for (std::int16_t s : samples) Put16(out, static_cast<std::uint16_t>(s));

    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    if (!stream) return Fail<bool>(error, "cannot be created");
    stream.write(out.data(), static_cast<std::streamsize>(out.size()));
    if (!stream) return Fail<bool>(error, "could not be written");
    return true;
}

std::optional<WavFile> WavFile::Read(const std::filesystem::path& file, std::string* error) {
    using Result = std::optional<WavFile>;
    std::ifstream in(file, std::ios::binary);
    if (!in) return Fail<Result>(error, "cannot be opened");
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
        return Fail<Result>(error, "is no RIFF WAVE file");

    WavFile wav;
    bool haveFormat = false;
    std::size_t at = 12;
    // Room for a full chunk header guarantees that body is within the file, so the subtraction
    // below can't wrap around.
    while (at + 8 <= bytes.size()) {
        const std::string_view id(bytes.data() + at, 4);
        const std::uint32_t size = Get32(data + at + 4);
        const std::size_t body = at + 8;
        if (size > bytes.size() - body) return Fail<Result>(error, "has a chunk past its end");
        if (id == "fmt ") {
            // The fields read below reach up to body + 16, so a shorter chunk would be read past
            // its end.
            if (size < 16) return Fail<Result>(error, "has a short format chunk");
            if (Get16(data + body) != 1 || Get16(data + body + 14) != 16) return Fail<Result>(error, "is not 16-bit PCM");
            wav.channels = Get16(data + body + 2);
            wav.sampleRate = static_cast<int>(Get32(data + body + 4));
            if (wav.channels < 1 || wav.sampleRate < 1) return Fail<Result>(error, "has an invalid format");
            haveFormat = true;
        } else if (id == "data") {
            // The channel count from the format chunk is needed to cut the data into frames.
            if (!haveFormat) return Fail<Result>(error, "has its data before its format");
            // Drops a trailing partial frame: 10 bytes of stereo are 5 samples, cut to 4.
            const std::size_t count = size / 2 / static_cast<std::size_t>(wav.channels) * static_cast<std::size_t>(wav.channels);
            wav.samples.resize(count);
            for (std::size_t i = 0; i < count; ++i)
                wav.samples[i] = static_cast<std::int16_t>(Get16(data + body + 2 * i));
            return wav;
        }
        // Chunks are padded to an even length that size doesn't count: a 5-byte body moves on by
        // 6.
        at = body + size + (size & 1);
    }
    return Fail<Result>(error, "has no data chunk");
}

}  // namespace korvane::synth
