/*
 * Checks how floating-point signals become 16-bit samples and how those samples are laid out in a
 * WAV file. Signals enter through FromMono or FromStereo, and Write stores the result in a
 * temporary directory. One test reads the files back, while another takes the raw bytes apart, so
 * an error made alike in Write and Read would still show. Hand-made byte strings then drive Read
 * into its refusals, each told apart by its exact message.
 */
#include "synth/wav_file.h"

#include <gtest/gtest.h>

#include <fstream>

#include "temp_dir.h"

namespace korvane::synth {
namespace {

TEST(SynthWavFileTest, MonoAndStereoSurviveAWriteAndReadExactly) {
    TempDir dir("synth-wav");
    // The values beyond 1.0 are clamped on conversion, before anything is written, so the round
    // trip is compared with the converted samples and not with these numbers.
    Signal mono = {0.0, 0.5, -0.5, 1.0, -1.0, 0.25, 2.0, -3.0};
    Stereo stereo(4);
    stereo.left = {0.1, 0.2, 0.3, 0.4};
    stereo.right = {-0.1, -0.2, -0.3, -0.4};
    // The empty signal gives a file of just the 44 header bytes, which must read back as a valid
    // sound with no samples.
    const WavFile cases[] = {WavFile::FromMono(mono), WavFile::FromStereo(stereo), WavFile::FromMono({})};
    int n = 0;
    for (const WavFile& written : cases) {
        const auto file = dir / ("case-" + std::to_string(n++) + ".wav");
        std::string why;
        ASSERT_TRUE(written.Write(file, &why)) << why;
        EXPECT_EQ(std::filesystem::file_size(file), 44 + written.samples.size() * 2) << "canonical 44-byte header";
        const auto read = WavFile::Read(file, &why);
        ASSERT_TRUE(read) << why;
        EXPECT_EQ(read->channels, written.channels);
        EXPECT_EQ(read->sampleRate, kSampleRate);
        EXPECT_EQ(read->samples, written.samples);
    }
}

TEST(SynthWavFileTest, SamplesAreRoundedAndClampedTo16Bits) {
    const WavFile wav = WavFile::FromMono({0.0, 1.0, -1.0, 0.5, 1.5, -1.5, 1.0 / 32767.0});
    // The scale is 32767 and halves round away from zero: 0.5 becomes 16383.5, then 16384. So -1.0
    // gives -32767, and -32768 is reached here only by clamping -1.5.
    EXPECT_EQ(wav.samples, (std::vector<std::int16_t>{0, 32767, -32767, 16384, 32767, -32768, 1}));
    const WavFile stereo = WavFile::FromStereo([] {
        Stereo s(2);
        s.left = {0.5, 0.0};
        s.right = {-0.5, 1.0};
        return s;
    }());
    EXPECT_EQ(stereo.samples, (std::vector<std::int16_t>{16384, -16384, 0, 32767})) << "interleaved left, right";
    EXPECT_EQ(stereo.Frames(), 2u);
    // Reading divides by 32768 although writing multiplies by 32767, so a written 1.0 comes back
    // just below 1.
    EXPECT_NEAR(stereo.At(1, 1), 32767.0 / 32768.0, 1e-9);
}

TEST(SynthWavFileTest, HeaderFieldsAreThoseOf16BitPcm) {
    TempDir dir("synth-wav-header");
    WavFile wav = WavFile::FromStereo(Stereo(10));
    ASSERT_TRUE(wav.Write(dir / "h.wav"));
    std::ifstream in(dir / "h.wav", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Ten frames of two channels at two bytes a sample make the 40 data bytes.
    ASSERT_EQ(bytes.size(), 44u + 40u);
    auto u32 = [&](std::size_t at) {
        // Assembles the value from its lowest byte up. The unsigned char cast stops a byte of 0x80
        // or more from being sign-extended over the higher bytes.
        return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) |
               static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8 |
               static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 16 |
               static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3])) << 24;
    };
    // Reads four bytes to keep two, so four must exist from the given offset on.
    auto u16 = [&](std::size_t at) { return u32(at) & 0xFFFF; };
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    // The RIFF size leaves out the first 8 bytes of the file: 84 - 8 = 76.
    EXPECT_EQ(u32(4), 36u + 40u);
    EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(u32(16), 16u);
    EXPECT_EQ(u16(20), 1u) << "PCM";
    EXPECT_EQ(u16(22), 2u);
    EXPECT_EQ(u32(24), 44100u);
    EXPECT_EQ(u32(28), 44100u * 4u) << "bytes per second";
    EXPECT_EQ(u16(32), 4u) << "block align";
    EXPECT_EQ(u16(34), 16u);
    EXPECT_EQ(bytes.substr(36, 4), "data");
    EXPECT_EQ(u32(40), 40u);
}

TEST(SynthWavFileTest, ReadingRefusesOtherFiles) {
    TempDir dir("synth-wav-bad");
    const struct {
        const char* name;
        // Rows with zero bytes pass an explicit length, since a plain literal would end at the
        // first zero. In "past-end" the fmt chunk claims 255 bytes but the file stops right after
        // that size.
        std::string bytes;
        const char* why;
    } cases[] = {
        {"text", "not a sound at all", "is no RIFF WAVE file"},
        {"float", std::string("RIFF\x24\x00\x00\x00WAVEfmt \x10\x00\x00\x00\x03\x00\x01\x00\x44\xac\x00\x00"
                              "\x10\xb1\x02\x00\x04\x00\x20\x00",
                              36),
         "is not 16-bit PCM"},
        {"past-end", std::string("RIFF\x24\x00\x00\x00WAVEfmt \xff\x00\x00\x00", 20), "has a chunk past its end"},
        {"no-data", std::string("RIFF\x04\x00\x00\x00WAVE", 12), "has no data chunk"},
    };
    for (const auto& c : cases) {
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before Read opens the file.
        std::ofstream(dir / c.name, std::ios::binary) << c.bytes;
        std::string why;
        EXPECT_FALSE(WavFile::Read(dir / c.name, &why)) << c.name;
        EXPECT_EQ(why, c.why) << c.name;
    }
}

}  // namespace
}  // namespace korvane::synth
