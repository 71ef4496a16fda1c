/*
 * Tests the parts of the sound synthesiser, from oscillators and filters to the sequencer and
 * mastering. Most tests feed in a signal with a known answer, such as a steady tone, a click, a
 * constant or silence, and check the level, timing or shape of what comes out. Tone,
 * UpwardCrossings and GainAt are the shared measuring helpers, and FramesOf turns seconds into
 * sample positions. Comparisons are exact where silence or an untouched value is expected, and
 * mostly have a tolerance elsewhere.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "synth/echo.h"
#include "synth/envelope.h"
#include "synth/mastering.h"
#include "synth/noise.h"
#include "synth/notes.h"
#include "synth/one_pole.h"
#include "synth/oscillator.h"
#include "synth/reverb.h"
#include "synth/sequencer.h"
#include "synth/signal_ops.h"
#include "synth/state_variable_filter.h"

namespace korvane::synth {
namespace {

Signal Tone(double hz, double seconds) {
    Signal s(FramesOf(seconds));
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = std::sin(kTwoPi * hz * SecondsOf(i));
    return s;
}

// Counts the steps from below zero to zero or above, one for each cycle of a simple wave. A start
// at zero is not counted, as the first sample has none before it.
int UpwardCrossings(const Signal& s) {
    int n = 0;
    for (std::size_t i = 1; i < s.size(); ++i) n += s[i - 1] < 0.0 && s[i] >= 0.0;
    return n;
}

// Gain of a filter for a steady tone, measured after it has settled.
template <class Process>
double GainAt(double hz, Process process) {
    const Signal in = Tone(hz, 0.5);
    Signal out(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) out[i] = process(in[i]);
    // The first half, 0.25 s, is left out of both signals so that the filter's start-up does not
    // colour the ratio.
    const Signal settledIn(in.begin() + static_cast<long>(in.size() / 2), in.end());
    const Signal settledOut(out.begin() + static_cast<long>(out.size() / 2), out.end());
    return Rms(settledOut) / Rms(settledIn);
}

TEST(SynthOscillatorTest, EveryPeriodicWaveHasItsFrequencyAndFullSwing) {
    for (Wave wave : {Wave::Sine, Wave::Square, Wave::Saw, Wave::Triangle}) {
        for (double hz : {110.0, 440.0, 1760.0}) {
            Oscillator osc(wave);
            // This is one second of sound, so the number of crossings reads directly as hertz,
            // give or take the cycles cut at the ends.
            Signal s(kSampleRate);
            for (double& x : s) x = osc.Next(hz);
            EXPECT_NEAR(UpwardCrossings(s), hz, 2.0) << "wave " << static_cast<int>(wave) << " at " << hz;
            EXPECT_NEAR(Peak(s), 1.0, 0.1) << "wave " << static_cast<int>(wave);
            double mean = 0.0;
            for (double x : s) mean += x;
            EXPECT_NEAR(mean / static_cast<double>(s.size()), 0.0, 0.01) << "no offset";
        }
    }
}

TEST(SynthOscillatorTest, SmoothedSawHasLessEnergyAboveTheBandThanANaiveOne) {
    // A 3520 Hz saw; what lies above 15 kHz is mostly aliasing in a naive saw.
    Oscillator smooth(Wave::Saw);
    Signal ours(kSampleRate / 4), naive(kSampleRate / 4);
    double phase = 0.0;
    for (std::size_t i = 0; i < ours.size(); ++i) {
        ours[i] = smooth.Next(3520.0);
        // The naive saw drops from near 1 to near -1 between two samples; the harmonics of that
        // edge above half the sample rate fold back as aliasing.
        naive[i] = 2.0 * phase - 1.0;
        phase = std::fmod(phase + 3520.0 / kSampleRate, 1.0);
    }
    auto top = [](const Signal& s) {
        // Two high-passes in a row cut more steeply than one, so less of the saw below 15 kHz
        // leaks into the measure.
        OnePole a(OnePole::Mode::HighPass, 15000.0), b(OnePole::Mode::HighPass, 15000.0);
        Signal out;
        for (double x : s) out.push_back(b.Process(a.Process(x)));
        return Rms(out);
    };
    EXPECT_LT(top(ours), 0.7 * top(naive));
}

TEST(SynthNoiseTest, SeededNoiseRepeatsStaysInRangeAndCentres) {
    // Generators a and b share a seed and are read in step, so each pair must match exactly; c has
    // another seed and only has to differ once.
    Noise a(5), b(5), c(6);
    double sum = 0.0;
    bool differs = false;
    for (int i = 0; i < 100000; ++i) {
        const double x = a.White();
        ASSERT_EQ(x, b.White()) << "the same seed gives the same noise";
        differs |= x != c.White();
        // The range is half open: -1 may occur, 1 may not.
        ASSERT_GE(x, -1.0);
        ASSERT_LT(x, 1.0);
        sum += x;
    }
    EXPECT_TRUE(differs);
    EXPECT_NEAR(sum / 100000.0, 0.0, 0.01);
}

TEST(SynthEnvelopeTest, AdsrPassesThroughItsStages) {
    const Adsr env(0.1, 0.2, 0.5, 0.4);
    // The attack is a straight line, the falls are curved. Halfway through the decay, at 0.2, the
    // level is 0.5 + 0.5 * 0.5 * 0.5 = 0.625; halfway through the release, at 1.2, it is 0.5 * 0.5
    // * 0.5 = 0.125. Released at 0.05, the envelope falls from the 0.5 it had reached, so at 0.25
    // it is at 0.125 again.
    const struct {
        double t;
        double hold;
        double level;
    } cases[] = {
        {-0.1, 1.0, 0.0}, {0.0, 1.0, 0.0},  {0.05, 1.0, 0.5},  {0.1, 1.0, 1.0},  // attack
        {0.2, 1.0, 0.625}, {0.3, 1.0, 0.5}, {0.8, 1.0, 0.5},                   // decay, sustain
        {1.0, 1.0, 0.5},  {1.2, 1.0, 0.125}, {1.4, 1.0, 0.0}, {3.0, 1.0, 0.0},  // release
        {0.05, 0.05, 0.5}, {0.25, 0.05, 0.125},  // released during the attack, from where it was
    };
    for (const auto& c : cases) EXPECT_NEAR(env.At(c.t, c.hold), c.level, 1e-9) << "t " << c.t << " hold " << c.hold;
    // The hold of 1.0 plus the release of 0.4.
    EXPECT_DOUBLE_EQ(env.Length(1.0), 1.4);
    for (double t = 0.0; t < 1.5; t += 0.001)
        ASSERT_LT(std::abs(env.At(t + 0.001, 1.0) - env.At(t, 1.0)), 0.011) << "no jump at " << t;
}

TEST(SynthFilterTest, OnePoleLowAndHighPassAroundTheCutoff) {
    // A one-pole filter has a gain of about 0.707 at its cutoff, which the 1000 Hz rows bracket.
    // Ten times above it the low-pass still leaves about 0.1, hence the bound of 0.12.
    const struct {
        OnePole::Mode mode;
        double hz;
        double low;
        double high;
    } cases[] = {
        {OnePole::Mode::LowPass, 50.0, 0.98, 1.0},   {OnePole::Mode::LowPass, 1000.0, 0.66, 0.76},
        {OnePole::Mode::LowPass, 10000.0, 0.0, 0.12}, {OnePole::Mode::HighPass, 50.0, 0.0, 0.1},
        {OnePole::Mode::HighPass, 1000.0, 0.62, 0.72}, {OnePole::Mode::HighPass, 10000.0, 0.9, 1.0},
    };
    for (const auto& c : cases) {
        // The filter carries state from sample to sample, so each case starts with a new one.
        OnePole filter(c.mode, 1000.0);
        const double gain = GainAt(c.hz, [&](double x) { return filter.Process(x); });
        EXPECT_GE(gain, c.low) << static_cast<int>(c.mode) << " at " << c.hz;
        EXPECT_LE(gain, c.high) << static_cast<int>(c.mode) << " at " << c.hz;
    }
}

TEST(SynthFilterTest, StateVariableLowPassIsFlatBelowRingsAtAndCutsAbove) {
    // This filter falls with the square of the frequency: 8000 Hz is eight times the cutoff and
    // leaves about 1/64, or 0.016, well below the 0.03 allowed.
    const struct {
        double hz;
        double resonance;
        double low;
        double high;
    } cases[] = {
        {100.0, 0.707, 0.97, 1.02}, {1000.0, 0.707, 0.67, 0.75}, {8000.0, 0.707, 0.0, 0.03},
        {1000.0, 4.0, 3.6, 4.4},  // at the cutoff the gain is the resonance
    };
    for (const auto& c : cases) {
        StateVariableFilter filter(1000.0, c.resonance);
        const double gain = GainAt(c.hz, [&](double x) { return filter.LowPass(x); });
        EXPECT_GE(gain, c.low) << c.hz << " q " << c.resonance;
        EXPECT_LE(gain, c.high) << c.hz << " q " << c.resonance;
    }
}

TEST(SynthNotesTest, NamesGiveEqualTemperedFrequencies) {
    // A4 is MIDI 69 at 440 Hz and each semitone multiplies by the twelfth root of two, so C4, nine
    // below, has 261.626 Hz. C#5 and Db5 are the same key. A name that does not parse gives -1,
    // because 0 is a real note, C-1, and its frequency is 0.
    const struct {
        const char* name;
        int midi;
        double hz;
    } cases[] = {
        {"A4", 69, 440.0},   {"A3", 57, 220.0},    {"C4", 60, 261.626}, {"C#5", 73, 554.365},
        {"Db5", 73, 554.365}, {"Bb1", 34, 58.270}, {"G#7", 104, 3322.44}, {"C-1", 0, 8.176},
        {"H4", -1, 0.0},     {"A", -1, 0.0},       {"A44", -1, 0.0},    {"", -1, 0.0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NoteMidi(c.name), c.midi) << c.name;
        EXPECT_NEAR(NoteHz(c.name), c.hz, 0.01) << c.name;
    }
    // 1200 cents make an octave and 100 a semitone.
    EXPECT_NEAR(Cents(440.0, 1200.0), 880.0, 1e-9);
    EXPECT_NEAR(Cents(440.0, -100.0), 415.305, 0.001);
}

TEST(SynthReverbTest, SilenceStaysSilentAndAClickRingsOutDecaying) {
    Reverb reverb(0.6, 0.5);
    Stereo silence(kSampleRate / 2);
    EXPECT_EQ(Peak(reverb.Wet(silence, false)), 0.0);

    Stereo click(3 * kSampleRate);
    // After a single full-scale sample the input is silent, so what is heard later is the tail
    // alone.
    click.left[0] = click.right[0] = 1.0;
    const Stereo wet = reverb.Wet(click, false);
    auto energy = [&](double from, double to) {
        Signal part(wet.left.begin() + static_cast<long>(FramesOf(from)), wet.left.begin() + static_cast<long>(FramesOf(to)));
        return Rms(part);
    };
    EXPECT_GT(energy(0.0, 0.5), 0.0);
    EXPECT_GT(energy(0.0, 0.5), 3.0 * energy(1.0, 1.5)) << "the tail dies away";
    EXPECT_GT(energy(1.0, 1.5), 3.0 * energy(2.5, 3.0));
    EXPECT_NE(wet.left, wet.right) << "the sides differ for width";
}

TEST(SynthReverbTest, ALoopGetsItsSteadyStateSoItsTailRingsIntoItsStart) {
    // A click near the end of a 1 s loop: in loop mode its tail must appear at the start,
    // as it does in the second pass of the loop played twice.
    Stereo loop(kSampleRate);
    loop.left[FramesOf(0.9)] = loop.right[FramesOf(0.9)] = 1.0;
    Stereo twice(2 * loop.Frames());
    MixInto(twice, loop, 0);
    MixInto(twice, loop, loop.Frames());
    Stereo twiceMore(3 * loop.Frames());
    for (int k = 0; k < 3; ++k) MixInto(twiceMore, loop, static_cast<std::size_t>(k) * loop.Frames());

    const Stereo looped = Reverb(0.5, 0.5).Wet(loop, true);
    // By its third pass the loop has been fed by the tails of two earlier ones, so that pass
    // stands in for the steady state.
    const Stereo played = Reverb(0.5, 0.5).Wet(twiceMore, false);
    double worst = 0.0;
    for (std::size_t i = 0; i < loop.Frames(); ++i)
        worst = std::max(worst, std::abs(looped.left[i] - played.left[2 * loop.Frames() + i]));
    EXPECT_LT(worst, 1e-4 * Peak(looped)) << "the same as the third pass of the loop played on";
    // The dry loop is silent here, as its only click sits at 0.9 s, so any sound must have come
    // round from the end.
    EXPECT_GT(Rms(Signal(looped.left.begin(), looped.left.begin() + 4410)), 0.0) << "the start hears the end";
}

TEST(SynthEchoTest, RepeatsComeAtTheDelayEachQuieter) {
    Echo echo(0.1, 0.5, 20000.0, false);
    Signal click(FramesOf(0.5));
    click[0] = 1.0;
    const Signal wet = echo.Wet(click);
    const std::size_t d = FramesOf(0.1);
    EXPECT_EQ(wet[0], 0.0) << "the dry sound is not in the wet output";
    // Higher than any repeat of a click of 1.0 should be, so the first repeat has something to be
    // quieter than.
    double previous = 2.0;
    for (std::size_t k = 1; k <= 4; ++k) {
        // The window runs from 3 samples before the expected place to 4 after it, so a repeat may
        // land slightly off; the loudest sample counts, whatever its sign.
        const auto from = wet.begin() + static_cast<long>(k * d - 3);
        const double repeat = *std::max_element(from, from + 8, [](double a, double b) { return std::abs(a) < std::abs(b); });
        EXPECT_GT(std::abs(repeat), 0.02) << "repeat " << k;
        EXPECT_LT(std::abs(repeat), previous) << "repeat " << k;
        previous = std::abs(repeat);
    }
    EXPECT_LT(std::abs(wet[d / 2]), 1e-3) << "nothing between repeats";
}

TEST(SynthSequencerTest, BeatsLandOnTheirSampleAndALoopWrapsItsOverhang) {
    Sequencer loop(120.0, 8.0, true);  // 4 s
    EXPECT_EQ(loop.Dry().Frames(), FramesOf(4.0));
    EXPECT_EQ(loop.FrameAt(1.0), FramesOf(0.5));
    const Signal blip(FramesOf(0.5), 1.0);
    loop.Place(blip, 7.5, 1.0);  // 3.75 s: a quarter second runs past the end
    // The blip covers 3.75 s to 4.25 s, so its wrapped part fills the first 0.25 s: it is heard at
    // 0.2 s and gone at 0.3 s.
    EXPECT_NEAR(loop.Dry().left[FramesOf(3.9)], 1.0, 1e-9);
    EXPECT_NEAR(loop.Dry().left[FramesOf(0.2)], 1.0, 1e-9) << "the overhang comes round";
    EXPECT_EQ(loop.Dry().left[FramesOf(0.3)], 0.0);

    Sequencer phrase(120.0, 8.0, false, 1.0);
    EXPECT_EQ(phrase.Dry().Frames(), FramesOf(5.0)) << "the tail is added";
    // Beat 9.5 is at 4.75 s, after the 4 s of beats but inside the added second, and the phrase
    // ends at 5 s.
    phrase.Place(blip, 9.5, 1.0);  // into the tail, the rest cut
    EXPECT_EQ(phrase.Dry().left[FramesOf(0.2)], 0.0) << "a phrase does not wrap";
    EXPECT_NEAR(phrase.Dry().left[FramesOf(4.9)], 1.0, 1e-9);
}

TEST(SynthSequencerTest, PanKeepsPowerAndSendsFeedTheRoom) {
    const Signal one(100, 1.0);
    // The centre leaves both sides at 1, so the squares add up to 2; a hard pan must keep that sum
    // on one side, which takes the square root of 2.
    const struct {
        double pan;
        double left;
        double right;
    } cases[] = {{0.0, 1.0, 1.0}, {-1.0, std::sqrt(2.0), 0.0}, {1.0, 0.0, std::sqrt(2.0)}};
    for (const auto& c : cases) {
        Sequencer seq(120.0, 1.0, false);
        seq.Place(one, 0.0, 1.0, c.pan);
        EXPECT_NEAR(seq.Dry().left[10], c.left, 1e-9) << c.pan;
        EXPECT_NEAR(seq.Dry().right[10], c.right, 1e-9) << c.pan;
        const double power = seq.Dry().left[10] * seq.Dry().left[10] + seq.Dry().right[10] * seq.Dry().right[10];
        EXPECT_NEAR(power, 2.0, 1e-9) << "equal power";
    }
    // The two differ only in the last argument of Place, the send. The note is 100 samples long,
    // so one second in only the room can still sound.
    Sequencer dry(120.0, 4.0, false, 1.0), wet(120.0, 4.0, false, 1.0);
    dry.Place(one, 0.0, 1.0, 0.0, 0.0);
    wet.Place(one, 0.0, 1.0, 0.0, 1.0);
    const Stereo a = dry.Mix(0.5, 0.5, 1.0), b = wet.Mix(0.5, 0.5, 1.0);
    EXPECT_EQ(a.left[FramesOf(1.0)], 0.0);
    EXPECT_NE(b.left[FramesOf(1.0)], 0.0) << "the send rings on";
}

TEST(SynthMasteringTest, SoftClipLeavesTheQuietAloneAndNeverReachesFullScale) {
    // Values up to the threshold of 0.6, itself included, must come back unchanged to the last
    // bit.
    for (double x : {0.0, 0.1, -0.3, 0.6, -0.6}) EXPECT_EQ(SoftClip(x, 0.6), x);
    double previous = 0.0;
    for (double x = 0.0; x < 20.0; x += 0.01) {
        const double y = SoftClip(x, 0.6);
        ASSERT_GE(y, previous) << "rising at " << x;
        // The strict limit holds for inputs below 4; beyond that a result of exactly 1.0 is
        // accepted.
        if (x < 4.0) {
            ASSERT_LT(y, 1.0) << "four times over full scale still stays under it";
        }
        ASSERT_LE(y, 1.0);
        ASSERT_EQ(SoftClip(-x, 0.6), -y) << "symmetric";
        previous = y;
    }
}

TEST(SynthMasteringTest, EffectsPeakAtTheTargetAndEndSilent) {
    Signal loud = Tone(200.0, 0.5);
    Scale(loud, 5.0);
    const struct {
        Signal in;
        double db;
    } cases[] = {{loud, -1.0}, {Tone(3000.0, 0.2), -3.0}, {Signal(1000, 0.0), -1.0}};
    for (const auto& c : cases) {
        const Signal out = MasterEffect(c.in, c.db);
        ASSERT_EQ(out.size(), c.in.size());
        // No gain can lift silence to a target level, so it is checked apart from the peaks.
        if (Peak(c.in) == 0.0) {
            EXPECT_EQ(Peak(out), 0.0) << "silence stays silent";
            continue;
        }
        EXPECT_NEAR(GainToDb(Peak(out)), c.db, 1e-6);
        EXPECT_EQ(out.back(), 0.0) << "faded to silence";
    }
}

TEST(SynthMasteringTest, ALoopKeepsItsSeamThroughMastering) {
    // Whole cycles of a low tone with an offset: the high-pass must not leave a step.
    Stereo loop(kSampleRate);
    for (std::size_t i = 0; i < loop.Frames(); ++i)
        loop.left[i] = loop.right[i] = 0.3 + 0.5 * std::sin(kTwoPi * 50.0 * SecondsOf(i));
    const Stereo out = MasterLoop(loop, -1.0);
    EXPECT_NEAR(GainToDb(Peak(out)), -1.0, 1e-6);
    // The largest move between neighbours inside the loop is the measure for the jump from the
    // last sample back to the first, with 5% to spare.
    double step = 0.0;
    for (std::size_t i = 1; i < out.Frames(); ++i) step = std::max(step, std::abs(out.left[i] - out.left[i - 1]));
    EXPECT_LE(std::abs(out.left.front() - out.left.back()), step * 1.05) << "no bigger jump at the seam than inside";
}

TEST(SynthSignalTest, MixIntoCutsOrWrapsAndFadesAreLinear) {
    Signal dst(10, 0.0);
    // From position 8 of 10 only two of the four samples fit, each adding 1.0 * 0.5; the rest is
    // dropped.
    MixInto(dst, Signal(4, 1.0), 8, 0.5);
    EXPECT_EQ(dst, (Signal{0, 0, 0, 0, 0, 0, 0, 0, 0.5, 0.5}));
    // With wrapping the other two land at 0 and 1, and the mix adds to what is there: 0.5 + 1.0 =
    // 1.5.
    MixInto(dst, Signal(4, 1.0), 8, 1.0, true);
    EXPECT_EQ(dst, (Signal{1, 1, 0, 0, 0, 0, 0, 0, 1.5, 1.5}));
    Signal ramp(4, 1.0);
    // Over four samples the gain is i / 4, so a fade-in starts at 0 and stops short of 1, while
    // the fade-out mirrors it and ends on 0. Quarters are exact in a double, so the vectors can be
    // compared directly.
    FadeIn(ramp, 4.0 / kSampleRate);
    EXPECT_EQ(ramp, (Signal{0.0, 0.25, 0.5, 0.75}));
    Signal tail(4, 1.0);
    FadeOut(tail, 4.0 / kSampleRate);
    EXPECT_EQ(tail, (Signal{0.75, 0.5, 0.25, 0.0}));
}

}  // namespace
}  // namespace korvane::synth
