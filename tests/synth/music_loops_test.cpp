// The music loops as the build wrote them: long enough, whole bars, seamless, made of
// sections that differ, and the same on every render.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "built_audio.h"
#include "synth/catalog.h"
#include "synth/wav_file.h"

namespace korvane::synth {
namespace {

struct LoopCase {
    const char* name;
    double minSeconds;
    double maxSeconds;
};

constexpr LoopCase kLoops[] = {
    {"bg-home", 96.0, 120.0},
    {"bg-ingame-prepare", 90.0, 120.0},
    {"bg-ingame", 90.0, 120.0},
};

const CatalogEntry* Entry(const char* name) {
    for (const CatalogEntry& entry : Catalog())
        if (entry.name == name) return &entry;
    ADD_FAILURE() << name << " is not in the catalog";
    return nullptr;
}

double Mid(const WavFile& wav, std::size_t frame) { return 0.5 * (wav.At(frame, 0) + wav.At(frame, 1)); }

// Loudness (dB) of the mid signal over consecutive windows.
std::vector<double> LoudnessDb(const WavFile& wav, double windowSeconds) {
    const auto window = static_cast<std::size_t>(windowSeconds * wav.sampleRate);
    std::vector<double> curve;
    for (std::size_t start = 0; start + window <= wav.Frames(); start += window) {
        double sum = 0.0;
        for (std::size_t i = start; i < start + window; ++i) sum += Mid(wav, i) * Mid(wav, i);
        curve.push_back(10.0 * std::log10(sum / static_cast<double>(window) + 1e-12));
    }
    return curve;
}

// How bright each window is: the level of the sample-to-sample change against the level
// of the signal, which grows with the weight of the high frequencies.
std::vector<double> Brightness(const WavFile& wav, double windowSeconds) {
    const auto window = static_cast<std::size_t>(windowSeconds * wav.sampleRate);
    std::vector<double> curve;
    for (std::size_t start = 0; start + window <= wav.Frames(); start += window) {
        double level = 0.0, change = 0.0;
        for (std::size_t i = std::max<std::size_t>(start, 1); i < start + window; ++i) {
            level += Mid(wav, i) * Mid(wav, i);
            change += (Mid(wav, i) - Mid(wav, i - 1)) * (Mid(wav, i) - Mid(wav, i - 1));
        }
        curve.push_back(std::sqrt(change / (level + 1e-12)));
    }
    return curve;
}

// The least mean difference between a loudness curve and the same curve delayed by a lag
// from minLag windows to half its length. A loop that is a shorter loop repeated has a lag
// (its period) where the difference all but vanishes.
double LeastSelfDifferenceDb(const std::vector<double>& curve, std::size_t minLag) {
    const std::size_t n = curve.size();
    double least = 1e9;
    for (std::size_t lag = minLag; 2 * lag <= n; ++lag) {
        double sum = 0.0;
        for (std::size_t i = 0; i + lag < n; ++i) sum += std::abs(curve[i] - curve[i + lag]);
        least = std::min(least, sum / static_cast<double>(n - lag));
    }
    return least;
}

// The first `seconds` of a loop played over and over to the loop's own length.
WavFile RepeatedStart(const WavFile& wav, double seconds) {
    WavFile copy = wav;
    const auto period = static_cast<std::size_t>(seconds * wav.sampleRate) * static_cast<std::size_t>(wav.channels);
    for (std::size_t i = period; i < copy.samples.size(); ++i) copy.samples[i] = copy.samples[i % period];
    return copy;
}

constexpr double kWindowSeconds = 0.1;
constexpr double kLeastLagSeconds = 4.0;
constexpr double kRepeatedDb = 0.5;  // below this, the loop is a repeat of a shorter one

TEST(MusicLoopsTest, EachLoopIsAWholeNumberOfBarsAndLongEnough) {
    for (const LoopCase& c : kLoops) {
        SCOPED_TRACE(c.name);
        const CatalogEntry* entry = Entry(c.name);
        ASSERT_NE(entry, nullptr);
        ASSERT_GT(entry->meter.bpm, 0.0);
        const double seconds = entry->meter.Seconds();
        EXPECT_GE(seconds, c.minSeconds);
        EXPECT_LE(seconds, c.maxSeconds);
        EXPECT_EQ(LoadBuilt(c.name).Frames(), FramesOf(seconds)) << "exactly its bars, nothing trimmed or padded";
    }
}

TEST(MusicLoopsTest, TheWrapFromLastToFirstSampleContinuesTheLoopsMotion) {
    // Beyond the size of the step: a seam keeps the waveform's slope, as a filter or reverb
    // restarted at the top would not. The error of guessing the next sample from the two
    // before is compared with the loop's ordinary guessing errors.
    for (const LoopCase& c : kLoops) {
        SCOPED_TRACE(c.name);
        const WavFile wav = LoadBuilt(c.name);
        const std::size_t n = wav.Frames();
        ASSERT_GT(n, 1000u);
        for (int ch = 0; ch < wav.channels; ++ch) {
            std::vector<double> errors;
            for (std::size_t i = 2; i < n; ++i)
                errors.push_back(std::abs(wav.At(i, ch) - (2.0 * wav.At(i - 1, ch) - wav.At(i - 2, ch))));
            std::sort(errors.begin(), errors.end());
            const double ordinary = errors[errors.size() * 99 / 100];
            const double wrapFirst = std::abs(wav.At(0, ch) - (2.0 * wav.At(n - 1, ch) - wav.At(n - 2, ch)));
            const double wrapSecond = std::abs(wav.At(1, ch) - (2.0 * wav.At(0, ch) - wav.At(n - 1, ch)));
            EXPECT_LE(wrapFirst, ordinary) << "channel " << ch;
            EXPECT_LE(wrapSecond, ordinary) << "channel " << ch;
        }
    }
}

TEST(MusicLoopsTest, SectionsDifferInLoudnessAndColour) {
    for (const LoopCase& c : kLoops) {
        SCOPED_TRACE(c.name);
        const CatalogEntry* entry = Entry(c.name);
        ASSERT_NE(entry, nullptr);
        const WavFile wav = LoadBuilt(c.name);
        // Four-bar windows: a breakdown is quieter than the fullest section and its colour
        // differs from it.
        const double phrase = 4.0 * 4.0 * 60.0 / entry->meter.bpm;
        const auto loudness = LoudnessDb(wav, phrase);
        const auto brightness = Brightness(wav, phrase);
        ASSERT_GE(loudness.size(), 5u);
        const auto [quiet, loud] = std::minmax_element(loudness.begin(), loudness.end());
        const auto [dull, bright] = std::minmax_element(brightness.begin(), brightness.end());
        EXPECT_GE(*loud - *quiet, 4.0) << "a breakdown and a full section";
        EXPECT_GE(*bright / *dull, 1.15) << "the sections' colours differ";
    }
}

TEST(MusicLoopsTest, NoLoopIsAShorterLoopRepeated) {
    for (const LoopCase& c : kLoops) {
        SCOPED_TRACE(c.name);
        const WavFile wav = LoadBuilt(c.name);
        const auto minLag = static_cast<std::size_t>(kLeastLagSeconds / kWindowSeconds);
        EXPECT_GT(LeastSelfDifferenceDb(LoudnessDb(wav, kWindowSeconds), minLag), kRepeatedDb);
        // The measure does catch a repeat: the loop's first 19.2 s (the old loop's length)
        // played over and over.
        EXPECT_LT(LeastSelfDifferenceDb(LoudnessDb(RepeatedStart(wav, 19.2), kWindowSeconds), minLag), kRepeatedDb);
    }
}

TEST(MusicLoopsTest, ARenderGivesExactlyTheFileTheBuildWrote) {
    for (const LoopCase& c : kLoops) {
        SCOPED_TRACE(c.name);
        const CatalogEntry* entry = Entry(c.name);
        ASSERT_NE(entry, nullptr);
        const WavFile file = LoadBuilt(c.name);
        const WavFile rendered = entry->render();
        EXPECT_EQ(rendered.channels, file.channels);
        EXPECT_TRUE(rendered.samples == file.samples) << "the same samples in this process as in the build's";
    }
}

}  // namespace
}  // namespace korvane::synth
