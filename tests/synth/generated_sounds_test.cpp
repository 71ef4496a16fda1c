// Checks of the files the build synthesized: format, length, level and loop seams.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>

#include "built_audio.h"
#include "synth/catalog.h"
#include "synth/wav_file.h"

namespace korvane::synth {
namespace {

// One row per sound the build must make. Lengths are inclusive bounds in seconds, and music picks
// the rules: stereo, a higher loudness floor and a loop seam for music; mono, a start and end in
// silence and a shared size budget for effects.
struct Expected {
    const char* name;
    double minSeconds;
    double maxSeconds;
    bool music;
};

// The names here must equal the catalog's names as a set, so a sound added to or dropped from the
// catalog needs the same change in this table.
constexpr Expected kSounds[] = {
    {"click", 0.03, 0.15, false},         {"win", 1.6, 2.6, false},
    {"lose", 1.6, 2.6, false},            {"ui-bonus", 0.4, 1.5, false},
    {"ui-spin", 1.6, 2.6, false},         {"ui-merge-troop", 0.4, 1.2, false},
    {"conffetti", 0.8, 2.5, false},       {"skill-intro", 0.8, 1.5, false},
    {"sfx-sword-hit", 0.2, 0.8, false},   {"sfx-arrow-shot", 0.2, 0.8, false},
    {"sfx-arrow-hit", 0.15, 0.6, false},  {"sfx-blast", 0.6, 2.0, false},
    {"sfx-thunder", 1.2, 3.5, false},     {"sfx-shotgun", 0.3, 1.2, false},
    {"sfx-death", 0.3, 1.2, false},       {"sfx-key-pickup", 0.3, 1.0, false},
    {"sfx-spear", 0.3, 0.8, false},       {"sfx-ground-break", 0.5, 1.5, false},
    {"sfx-stun", 0.4, 1.0, false},        {"sfx-club", 0.2, 0.7, false},
    {"sfx-cast", 0.3, 1.0, false},        {"sfx-bomb-fuse", 0.6, 1.2, false},
    {"sfx-ninja-jump", 0.15, 0.5, false},  {"sfx-chest-open", 1.0, 1.6, false},
    {"bg-home", 96.0, 120.0, true},       {"bg-ingame-prepare", 90.0, 120.0, true},
    {"bg-ingame", 90.0, 120.0, true},
};

// Converts an amplitude ratio to decibels: 0.5 gives about -6.02. Zero would make log10 return
// minus infinity, so silence is given the finite floor -200, which still fails the level checks
// below.
double Db(double x) { return x > 0.0 ? 20.0 * std::log10(x) : -200.0; }

TEST(GeneratedSoundsTest, TheCatalogWritesExactlyTheGameSounds) {
    // Sets take the order of the two lists out of the comparison, which fails for a name missing
    // on either side.
    std::set<std::string> catalog, expected;
    for (const auto& entry : Catalog()) catalog.insert(std::string(entry.name));
    for (const auto& e : kSounds) expected.insert(e.name);
    EXPECT_EQ(catalog, expected);
    for (const auto& entry : Catalog()) {
        const auto it = std::find_if(std::begin(kSounds), std::end(kSounds),
                                     [&](const Expected& e) { return entry.name == e.name; });
        // Must be an ASSERT, because the next line dereferences the iterator. It ends the whole
        // test at the first catalog name without a row.
        ASSERT_NE(it, std::end(kSounds));
        EXPECT_EQ(entry.loop, it->music) << entry.name;
    }
}

TEST(GeneratedSoundsTest, EveryFileHasItsFormatLengthAndAHealthyLevel) {
    std::uintmax_t effectBytes = 0;
    for (const auto& e : kSounds) {
        SCOPED_TRACE(e.name);
        const WavFile wav = LoadBuilt(e.name);
        // Counts the file as stored, header included. One second of 16-bit mono at 44100 Hz is
        // 88,200 bytes, so the 15,000,000 bytes allowed below hold about 170 seconds of effects.
        if (!e.music) effectBytes += std::filesystem::file_size(kBuiltAudioDir / (std::string(e.name) + ".wav"));
        EXPECT_EQ(wav.sampleRate, 44100);
        EXPECT_EQ(wav.channels, e.music ? 2 : 1) << "music in stereo, effects in mono";
        EXPECT_GE(wav.Seconds(), e.minSeconds);
        EXPECT_LE(wav.Seconds(), e.maxSeconds);

        int peak = 0;
        double sum = 0.0, squares = 0.0;
        for (std::int16_t s : wav.samples) {
            // Widened to int because the magnitude of -32768 is 32768, which a 16-bit sample
            // cannot hold.
            peak = std::max(peak, std::abs(static_cast<int>(s)));
            sum += s / 32768.0;
            squares += (s / 32768.0) * (s / 32768.0);
        }
        const double n = static_cast<double>(wav.samples.size());
        EXPECT_LT(peak, 32767) << "never at full scale";
        // With the tolerance, the largest sample has to lie between about -1.3 and -0.7 dB, which
        // is roughly 28,200 to 30,200 out of 32768.
        EXPECT_NEAR(Db(peak / 32768.0), -1.0, 0.3) << "peaks mastered to about -1 dBFS";
        // The root mean square of the whole file, pauses and fades included. The floors correspond
        // to about 0.063 of full scale for music and 0.025 for effects.
        EXPECT_GT(Db(std::sqrt(squares / n)), e.music ? -24.0 : -32.0) << "not silent, not buried";
        EXPECT_LT(std::abs(sum / n), 0.005) << "no offset";
    }
    EXPECT_LT(effectBytes, 15u * 1000u * 1000u) << "the effects, held in memory, stay small";
}

TEST(GeneratedSoundsTest, EffectsStartAndEndInSilence) {
    for (const auto& e : kSounds) {
        if (e.music) continue;
        SCOPED_TRACE(e.name);
        const WavFile wav = LoadBuilt(e.name);
        // Keeps the unsigned subtraction in the tail loop from wrapping below zero.
        ASSERT_GT(wav.Frames(), 100u);
        EXPECT_LT(std::abs(wav.At(0, 0)), 0.01) << "no click at the start";
        EXPECT_EQ(wav.samples.back(), 0) << "faded out to nothing";
        double tail = 0.0;
        // The last 100 frames are about 2.3 ms at 44100 Hz.
        for (std::size_t i = wav.Frames() - 100; i < wav.Frames(); ++i) tail = std::max(tail, std::abs(wav.At(i, 0)));
        EXPECT_LT(tail, 0.05) << "the last moment is almost silent";
    }
}

TEST(GeneratedSoundsTest, MusicLoopsRunOnWithoutASeam) {
    for (const auto& e : kSounds) {
        if (!e.music) continue;
        SCOPED_TRACE(e.name);
        const WavFile wav = LoadBuilt(e.name);
        ASSERT_GT(wav.Frames(), 1000u);
        for (int c = 0; c < wav.channels; ++c) {
            std::vector<double> steps;
            // Starts at frame 1, so the jump from the last frame back to the first is not among
            // the steps it will be judged by.
            for (std::size_t i = 1; i < wav.Frames(); ++i) steps.push_back(std::abs(wav.At(i, c) - wav.At(i - 1, c)));
            std::sort(steps.begin(), steps.end());
            // The 99th percentile, not the maximum, so that a few sharp attacks cannot loosen the
            // limit. With 1001 frames there are 1000 sorted steps and index 990 is taken.
            const double typical = steps[steps.size() * 99 / 100];
            const double seam = std::abs(wav.At(0, c) - wav.At(wav.Frames() - 1, c));
            EXPECT_LE(seam, typical) << "channel " << c << ": the jump from the last sample to the first is an ordinary step";
            // The loop must not die away at its end: the last and first tenths carry sound.
            double head = 0.0, tail = 0.0;
            const std::size_t tenth = wav.Frames() / 10;
            // One index walks forward from the start and backward from the end, so both sums cover
            // the same number of frames. The factor 0.25 below lets the tail have down to a
            // quarter of the head's energy, about 6 dB less.
            for (std::size_t i = 0; i < tenth; ++i) {
                head += wav.At(i, c) * wav.At(i, c);
                tail += wav.At(wav.Frames() - 1 - i, c) * wav.At(wav.Frames() - 1 - i, c);
            }
            EXPECT_GT(tail, 0.25 * head) << "channel " << c << ": no fade at the end of a loop";
        }
    }
}

TEST(GeneratedSoundsTest, MusicIsWideStereo) {
    for (const auto& e : kSounds) {
        if (!e.music) continue;
        SCOPED_TRACE(e.name);
        const WavFile wav = LoadBuilt(e.name);
        double lr = 0.0, ll = 0.0, rr = 0.0;
        for (std::size_t i = 0; i < wav.Frames(); ++i) {
            lr += wav.At(i, 0) * wav.At(i, 1);
            ll += wav.At(i, 0) * wav.At(i, 0);
            rr += wav.At(i, 1) * wav.At(i, 1);
        }
        // Normalized correlation: 1 for identical sides, near 0 for unrelated ones and -1 for
        // opposite ones, which would cancel in a mono mix. The mean is not subtracted, which
        // matters little while the level test holds the offset below 0.005.
        const double correlation = lr / std::sqrt(ll * rr);
        EXPECT_LT(correlation, 0.98) << "the sides differ";
        EXPECT_GT(correlation, 0.3) << "but still belong together (mono-safe)";
    }
}

}  // namespace
}  // namespace korvane::synth
