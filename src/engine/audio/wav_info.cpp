/*
 * Walks the chunks of a RIFF WAVE stream up to its sample data and returns the format, the offset
 * of the first frame and the frame count, without reading a sample. The path overload opens the
 * file and leaves the parsing to the stream overload. The format has to come before the data,
 * because the frame count is the data's bytes divided by the block size.
 */
#include "engine/audio/wav_info.h"

#include <algorithm>
#include <array>
#include <fstream>

namespace korvane {
namespace {

// Built byte by byte, so neither the host's byte order nor the alignment of p matters: the bytes
// 16, 1, 0, 0 give 16 + 256 = 272.
std::uint32_t Le32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint16_t Le16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

// The format chunk of WAVE_FORMAT_EXTENSIBLE, up to the first bytes of its subformat.
constexpr std::size_t kExtensibleFormatBytes = 26;

// The reasons are worded to follow "it", which WavStream::Open puts in front of them.
std::optional<WavInfo> Fail(std::string* error, const char* why) {
    if (error) *error = why;
    return std::nullopt;
}

}  // namespace

std::optional<WavInfo> WavInfo::Read(const std::filesystem::path& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return Fail(error, "cannot be opened");
    return Read(in, error);
}

std::optional<WavInfo> WavInfo::Read(std::istream& in, std::string* error) {
    in.seekg(0, std::ios::end);
    const std::streamoff length = in.tellg();
    in.seekg(0, std::ios::beg);
    std::array<unsigned char, 12> riff{};
    if (!in.read(reinterpret_cast<char*>(riff.data()), riff.size()) ||
        std::string_view(reinterpret_cast<const char*>(riff.data()), 4) != "RIFF" ||
        std::string_view(reinterpret_cast<const char*>(riff.data()) + 8, 4) != "WAVE")
        return Fail(error, "is no RIFF WAVE file");

    WavInfo info;
    bool haveFormat = false;
    std::array<unsigned char, 8> header{};
    while (in.read(reinterpret_cast<char*>(header.data()), header.size())) {
        const std::string_view id(reinterpret_cast<const char*>(header.data()), 4);
        const std::uint32_t size = Le32(header.data() + 4);
        if (id == "fmt ") {
            if (size < 16) return Fail(error, "has a short format chunk");
            // The extensible layout names its sample kind in the first two bytes of its subformat.
            std::array<unsigned char, kExtensibleFormatBytes> fmt{};
            // Bytes that a shorter chunk does not have stay zero in fmt.
            const std::uint32_t held = std::min<std::uint32_t>(size, fmt.size());
            if (!in.read(reinterpret_cast<char*>(fmt.data()), held)) return Fail(error, "ends in its format chunk");
            int tag = Le16(fmt.data());
            if (tag == 0xFFFE && held == fmt.size()) tag = Le16(fmt.data() + 24);
            if (tag != 1 && tag != 3 && tag != 0xFFFE) return Fail(error, "is not PCM");
            info.floatSamples = tag == 3;
            info.channels = Le16(fmt.data() + 2);
            info.sampleRate = static_cast<int>(Le32(fmt.data() + 4));
            info.blockAlign = Le16(fmt.data() + 12);
            info.bitsPerSample = Le16(fmt.data() + 14);
            // A rate of 2^31 or more turns negative in the cast to int and is refused here. A zero
            // blockAlign must not get past this point, since the data branch divides by it.
            if (info.channels <= 0 || info.sampleRate <= 0 || info.blockAlign <= 0 || info.bitsPerSample <= 0)
                return Fail(error, "has an invalid format");
            haveFormat = true;
            // Chunks are padded to an even length and size leaves the pad byte out: for 27 bytes,
            // 26 are read and 27 - 26 + 1 = 2 are skipped.
            in.seekg(static_cast<std::streamoff>(size - held + (size & 1)), std::ios::cur);
        } else if (id == "data") {
            if (!haveFormat) return Fail(error, "has its data before its format");
            info.dataOffset = static_cast<std::uint64_t>(in.tellg());
            const std::streamoff held = std::max<std::streamoff>(length - in.tellg(), 0);
            // Whole frames only: a claim of 1000 bytes with 410 left in the file and 4 bytes a
            // frame gives 410 / 4 = 102.
            info.frames = std::min<std::uint64_t>(size, static_cast<std::uint64_t>(held)) /
                          static_cast<std::uint32_t>(info.blockAlign);
            return info;
        } else {
            in.seekg(static_cast<std::streamoff>(size) + (size & 1), std::ios::cur);
        }
    }
    return Fail(error, "has no data chunk");
}

}  // namespace korvane
