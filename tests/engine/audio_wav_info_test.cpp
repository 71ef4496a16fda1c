/*
 * Checks that WavInfo::Read reports the layout of a WAV and refuses malformed input with a reason.
 * The first two tests go through files in a temporary directory; the later ones build the bytes in
 * memory and read them from a string stream, so that sizes and tags can be set that the file
 * writer would not produce. Le32, Wav and FormatChunk assemble those bytes from the inside out:
 * numbers, then a chunk, then the whole file.
 */
#include "engine/audio/wav_info.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "audio_test_clip.h"
#include "temp_dir.h"

namespace korvane {
namespace {

using testing_support::WriteTestWav;

// The last case has no frames at all: a file with an empty data chunk is still read successfully
// here, with a frame count of 0.
TEST(AudioWavInfoTest, ReadsTheFormatAndLengthOfPcmFiles) {
    TempDir dir("wav-info");
    const struct {
        std::uint32_t frames;
        int channels;
        int rate;
        bool extraChunk;
    } cases[] = {{44100, 1, 44100, false}, {22050, 2, 44100, false}, {8000, 2, 16000, true}, {0, 1, 44100, false}};
    int n = 0;
    for (const auto& c : cases) {
        const auto file = dir / ("clip-" + std::to_string(n++) + ".wav");
        WriteTestWav(file, c.frames, c.channels, c.rate, c.extraChunk);
        std::string why;
        const auto info = WavInfo::Read(file, &why);
        ASSERT_TRUE(info) << why;
        EXPECT_EQ(info->frames, c.frames);
        EXPECT_EQ(info->channels, c.channels);
        EXPECT_EQ(info->sampleRate, c.rate);
        EXPECT_EQ(info->bitsPerSample, 16);
        EXPECT_EQ(info->blockAlign, 2 * c.channels);
        EXPECT_FALSE(info->floatSamples);
        // 12 bytes of RIFF header, 24 of format chunk and 8 of data header make 44; the LIST chunk
        // adds 8 + 4 = 12, giving 56. A reader that assumed a fixed header would fail the third
        // case.
        EXPECT_EQ(info->dataOffset, c.extraChunk ? 56u : 44u) << "the frames start after the data chunk's header";
        EXPECT_DOUBLE_EQ(info->Seconds(), static_cast<double>(c.frames) / c.rate);
    }
}

// The binary cases pass an explicit length to std::string because their size fields contain zero
// bytes, at which a plain literal would be cut off. The reasons are compared whole, so a change of
// wording in the reader has to be made here too.
TEST(AudioWavInfoTest, RefusesWhatIsNoPcmWavWithAReason) {
    TempDir dir("wav-info-bad");
    const struct {
        const char* name;
        std::string bytes;
        const char* why;
    } cases[] = {
        {"empty", "", "is no RIFF WAVE file"},
        {"text", "just some text, long enough", "is no RIFF WAVE file"},
        {"no-data", std::string("RIFF\x04\x00\x00\x00WAVE", 12), "has no data chunk"},
        {"data-first", std::string("RIFF\x0c\x00\x00\x00WAVEdata\x00\x00\x00\x00", 20), "has its data before its format"},
    };
    for (const auto& c : cases) {
        const auto file = dir / (std::string(c.name) + ".wav");
        std::ofstream(file, std::ios::binary) << c.bytes;
        std::string why;
        EXPECT_FALSE(WavInfo::Read(file, &why)) << c.name;
        EXPECT_EQ(why, c.why) << c.name;
    }
    std::string why;
    EXPECT_FALSE(WavInfo::Read(dir / "absent.wav", &why));
    EXPECT_EQ(why, "cannot be opened");
}

// Lowest byte first, as RIFF stores its numbers: 40 becomes 28 00 00 00 in hex. The braces build a
// string of exactly four characters, zeros included.
std::string Le32(std::uint32_t v) {
    return {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
}

// A stereo 16-bit header, then the chunks.
std::string Wav(const std::string& chunks) {
    // The literal pieces are tag 1 with 2 channels, then 4-byte frames with 16 bits per sample.
    // Sizes in the cases below follow from this: 40 data bytes are 40 / 4 = 10 frames.
    const std::string format = std::string("fmt ") + Le32(16) + std::string("\x01\x00\x02\x00", 4) + Le32(44100) +
                               Le32(44100 * 4) + std::string("\x04\x00\x10\x00", 4);
    // The RIFF size stays 0 although chunks follow, so the cases that expect frames also show that
    // this field does not limit the reading.
    return "RIFF" + Le32(0) + "WAVE" + format + chunks;
}

// Chunk sizes are the file's word, not the truth: nothing beyond the file's own bytes is
// counted, and no size wraps around into a loop.
TEST(AudioWavInfoTest, ChunkSizesBeyondTheFileAreNotBelieved) {
    // In the last case 0xFFFFFFFF is odd, and RIFF pads odd chunks by one byte. In 32 bits that
    // sum wraps to 0, the skip would go nowhere, and the data chunk behind it would be found with
    // 8 / 4 = 2 frames. The correct skip leads past the end of the file.
    const struct {
        const char* name;
        std::string bytes;
        std::uint64_t frames;  // 0: refused
    } cases[] = {
        {"honest", Wav("data" + Le32(40) + std::string(40, '\0')), 10},
        {"data longer than the file", Wav("data" + Le32(0xFFFFFFF0u) + std::string(40, '\0')), 10},
        {"data beyond the end", Wav("data" + Le32(4000)), 0},
        {"odd chunk of the largest size", Wav("junk" + Le32(0xFFFFFFFFu) + "data" + Le32(8) + std::string(8, '\0')), 0},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.bytes);
        std::string why;
        const auto info = WavInfo::Read(in, &why);
        // Both a refusal and a result without frames are accepted here; the continue keeps the
        // checks below from using an empty result.
        if (c.frames == 0) {
            EXPECT_TRUE(!info || info->frames == 0) << c.name;
            continue;
        }
        ASSERT_TRUE(info) << c.name << ": " << why;
        EXPECT_EQ(info->frames, c.frames) << c.name;
    }
}

// A format chunk of the given tag; the extensible one names the sample kind in its subformat.
std::string FormatChunk(std::uint16_t tag, std::uint16_t bits, std::uint16_t subformat = 0) {
    // Two channels: 24-bit samples give 2 * 24 / 8 = 6 bytes per frame. The value is later written
    // as one byte followed by a zero, so it has to stay below 256.
    const std::uint16_t frame = static_cast<std::uint16_t>(2 * bits / 8);
    std::string body = std::string{static_cast<char>(tag), static_cast<char>(tag >> 8), 2, 0} + Le32(44100) +
                       Le32(44100u * frame) + std::string{static_cast<char>(frame), 0, static_cast<char>(bits), 0};
    // The extension adds 24 bytes to the 16 of the plain layout: 8 for the fields and 16 for the
    // subformat. Only the first two subformat bytes carry the sample kind; the other 14 are
    // filler, so the reader must not depend on them.
    if (tag == 0xFFFE) {
        body += std::string{22, 0, static_cast<char>(bits), 0} + Le32(3);  // extra size, valid bits, channel mask
        body += std::string{static_cast<char>(subformat), static_cast<char>(subformat >> 8)} + std::string(14, '\x01');
    }
    // Taking the size from the body keeps it right for both layouts, 16 or 40.
    return "fmt " + Le32(static_cast<std::uint32_t>(body.size())) + body;
}

TEST(AudioWavInfoTest, TellsFloatSamplesFromIntegersAlsoInTheExtensibleLayout) {
    const struct {
        const char* name;
        std::string format;
        bool floatSamples;
        int bits;
    } cases[] = {
        {"float", FormatChunk(3, 32), true, 32},
        {"extensible float", FormatChunk(0xFFFE, 32, 3), true, 32},
        {"extensible integer", FormatChunk(0xFFFE, 24, 1), false, 24},
    };
    for (const auto& c : cases) {
        // 48 data bytes divide evenly by both frame sizes: 48 / 8 = 6 frames at 32 bits and 48 / 6
        // = 8 frames at 24 bits.
        const std::string bytes = "RIFF" + Le32(0) + "WAVE" + c.format + "data" + Le32(48) + std::string(48, '\0');
        std::istringstream in(bytes);
        std::string why;
        const auto info = WavInfo::Read(in, &why);
        ASSERT_TRUE(info) << c.name << ": " << why;
        EXPECT_EQ(info->floatSamples, c.floatSamples) << c.name;
        EXPECT_EQ(info->bitsPerSample, c.bits) << c.name;
        EXPECT_EQ(info->frames, 48u / (2u * static_cast<unsigned>(c.bits) / 8u)) << c.name;
        // The samples are the last 48 bytes, so this holds for either length of format chunk:
        // offset 44 for the plain one, 68 for the extensible one.
        EXPECT_EQ(info->dataOffset, bytes.size() - 48) << c.name;
    }
}

}  // namespace
}  // namespace korvane
