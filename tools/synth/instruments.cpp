/*
 * Renders single notes into sample buffers: the plucked and struck voices add up decaying sine
 * partials, and the others run oscillators through a low-pass filter. Each voice fixes its buffer
 * length first, from its ring or envelope, then fills it and scales it by velocity and a constant
 * that sets its level. Oscillators, filters and noise are locals, so a call carries nothing over
 * to the next and the voices can be rendered in any order. A closing fade brings the cut end of
 * the buffer to rest.
 */
#include "synth/instruments.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "synth/envelope.h"
#include "synth/noise.h"
#include "synth/notes.h"
#include "synth/one_pole.h"
#include "synth/oscillator.h"
#include "synth/signal_ops.h"
#include "synth/state_variable_filter.h"

namespace korvane::synth {
namespace {

// Decays to -60 dB in `seconds`.
double Decay(double t, double seconds) { return std::exp(-6.907755 * t / seconds); }

}  // namespace

Signal Pluck(double hz, double hold, double velocity) {
    // Lower strings ring longer: 220 Hz gives 2.2 s and 880 Hz gives 1.1 s, within 0.5 to 3.5 s.
    // The buffer stops at the ring or a quarter second after the release, whichever comes first.
    const double ring = std::clamp(2.2 * std::sqrt(220.0 / hz), 0.5, 3.5);
    const double length = std::min(ring, hold + 0.25);
    Signal out(FramesOf(length), 0.0);
    // The harmonic count shrinks as the pitch rises, since partials near half the sample rate
    // would alias. A pitch above 0.45 of the rate leaves no harmonics, and the note is silent.
    const int harmonics = std::min(18, static_cast<int>(kSampleRate * 0.45 / hz));
    // Despite its name a larger value is darker, because it is the rate at which harmonics fall
    // off with k. Velocity 1 gives 0.07 and velocity 0 gives 0.19.
    const double brightness = 0.07 + 0.12 * (1.0 - velocity);
    for (int k = 1; k <= harmonics; ++k) {
        // The sine term weakens harmonics that have a node near the plucking point at 0.19 of the
        // string; k = 5 gives sin(0.95 pi), about 0.16, so it nearly vanishes.
        const double amp = std::abs(std::sin(kPi * k * 0.19)) / k * std::exp(-brightness * (k - 1));
        const double ringK = ring / (1.0 + 0.55 * (k - 1));
        // The k squared term stretches the upper partials sharp, as string stiffness does: the
        // tenth lies 4% above ten times hz.
        const double w = kTwoPi * hz * k * (1.0 + 0.0004 * k * k) / kSampleRate;
        // The decay as a per-sample factor; the sine by rotation, both without calls.
        const double fall = std::exp(-6.907755 / (ringK * kSampleRate));
        const double c = std::cos(w), sn = std::sin(w);
        // The pair (re, im) starts at angle zero and turns by w per sample, so im is the sine and
        // the first sample is 0.
        double re = 1.0, im = 0.0, level = amp;
        for (std::size_t i = 0; i < out.size(); ++i) {
            out[i] += level * im;
            // The new re must wait in a temporary, because the im update still needs the old one;
            // overwriting it early would spoil the rotation and let the amplitude drift.
            const double next = re * c - im * sn;
            im = re * sn + im * c;
            re = next;
            level *= fall;
        }
    }
    const double damp = 0.06;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = SecondsOf(i);
        double env = Onset(t, 0.0015);
        // After the release the string is damped by a factor of e each 0.06 s. Over the 0.25 s
        // tail that leaves about 1.5%, which the final fade removes.
        if (t > hold) env *= std::exp(-(t - hold) / damp);
        out[i] *= env * velocity * 0.5;
    }
    FadeOut(out, 0.005);
    return out;
}

Signal Mallet(double hz, double hold, double velocity) {
    const double ring = std::clamp(1.1 * std::pow(300.0 / hz, 0.6), 0.3, 1.8);
    Signal out(FramesOf(std::min(ring, hold + 0.35)), 0.0);
    // The three arrays run in parallel, one entry per partial. The upper two scale with velocity
    // here and again in the output line, so they grow with its square and a harder hit sounds
    // brighter. At 300 Hz the partials sit at 300, 1197 and 3195 Hz.
    const std::array<double, 3> ratio = {1.0, 3.99, 10.65};
    const std::array<double, 3> amp = {1.0, 0.4 * velocity, 0.12 * velocity};
    const std::array<double, 3> life = {ring, ring / 4.5, ring / 14.0};
    // Seeding from the pitch makes the knock repeatable: the same hz seeds the same noise, while
    // other pitches get their own.
    Noise noise(static_cast<std::uint32_t>(hz * 100.0));
    OnePole knockTone(OnePole::Mode::LowPass, 2500.0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = SecondsOf(i);
        double s = 0.0;
        for (std::size_t p = 0; p < ratio.size(); ++p) {
            if (hz * ratio[p] > kSampleRate * 0.45) continue;
            s += amp[p] * std::sin(kTwoPi * hz * ratio[p] * t) * Decay(t, life[p]);
        }
        // The knock is low-passed noise that falls 60 dB in 12 ms, so it colours just the attack.
        s += knockTone.Process(noise.White()) * 0.5 * Decay(t, 0.012) * velocity;
        double env = Onset(t, 0.001);
        if (t > hold) env *= std::exp(-(t - hold) / 0.12);
        out[i] = s * env * velocity * 0.55;
    }
    FadeOut(out, 0.005);
    return out;
}

Signal Bell(double hz, double velocity, double ringSeconds) {
    Signal out(FramesOf(ringSeconds), 0.0);
    const std::array<double, 5> ratio = {1.0, 2.76, 5.40, 8.93, 13.34};
    const std::array<double, 5> amp = {1.0, 0.5, 0.28, 0.14, 0.06};
    const std::array<double, 5> life = {1.0, 0.5, 0.28, 0.16, 0.08};
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = SecondsOf(i);
        double s = 0.0;
        for (std::size_t p = 0; p < ratio.size(); ++p) {
            if (hz * ratio[p] > kSampleRate * 0.45) continue;
            // Higher partials die sooner, with lifetimes given as fractions of the ring. The
            // fundamental's fraction is 1, so it reaches -60 dB just as the buffer ends.
            s += amp[p] * std::sin(kTwoPi * hz * ratio[p] * t) * Decay(t, ringSeconds * life[p]);
        }
        out[i] = s * Onset(t, 0.0008) * velocity * 0.4;
    }
    FadeOut(out, 0.02);
    FadeOut(out, 0.005);
    return out;
}

Signal Blip(double hz, double seconds, double velocity) {
    Signal out(FramesOf(seconds), 0.0);
    Oscillator square(Wave::Square);
    square.SetPulseWidth(0.35);
    OnePole tone(OnePole::Mode::LowPass, 5000.0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = SecondsOf(i);
        // The decay time equals the buffer length, so the blip is already down 60 dB at its end,
        // whatever its duration.
        out[i] = tone.Process(square.Next(hz)) * Decay(t, seconds) * Onset(t, 0.001) * velocity * 0.3;
    }
    FadeOut(out, 0.005);
    return out;
}

Signal Pad(double hz, double hold, double velocity, double brightness, std::uint32_t seed) {
    const Adsr env(0.35, 0.6, 0.75, 0.9);
    Signal out(FramesOf(env.Length(hold)), 0.0);
    Noise random(seed);
    // The braces evaluate the three draws left to right, so a given seed hands the same values to
    // the same saws.
    std::array<Oscillator, 3> saws = {Oscillator(Wave::Saw, random.Unit()), Oscillator(Wave::Saw, random.Unit()),
                                      Oscillator(Wave::Saw, random.Unit())};
    const std::array<double, 3> detune = {-9.0, 0.0, 8.0};
    StateVariableFilter filter(brightness, 0.6);
    OnePole smooth(OnePole::Mode::LowPass, brightness * 1.5);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = SecondsOf(i);
        // A slow 0.3 Hz wobble of 0.15%, under 3 cents, keeps the pad from sounding static. The
        // seed also serves as its phase in radians, so two pads with different seeds drift apart.
        const double drift = 1.0 + 0.0015 * std::sin(kTwoPi * 0.3 * t + seed);
        double s = 0.0;
        // The offsets are uneven on purpose of beating: against the middle saw, -9 and +8 cents
        // give two different beat rates.
        for (std::size_t v = 0; v < saws.size(); ++v) s += saws[v].Next(Cents(hz, detune[v]) * drift);
        out[i] = smooth.Process(filter.LowPass(s / 3.0)) * env.At(t, hold) * velocity * 0.5;
    }
    FadeOut(out, 0.005);
    return out;
}

Signal SoftBass(double hz, double hold, double velocity) {
    const Adsr env(0.006, 0.35, 0.55, 0.09);
    Signal out(FramesOf(env.Length(hold)), 0.0);
    Oscillator tri(Wave::Triangle);
    OnePole tone(OnePole::Mode::LowPass, 900.0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = SecondsOf(i);
        const double s = std::sin(kTwoPi * hz * t) + 0.25 * std::sin(kTwoPi * 2.0 * hz * t) + 0.35 * tri.Next(hz);
        out[i] = tone.Process(s) * env.At(t, hold) * velocity * 0.55;
    }
    FadeOut(out, 0.005);
    return out;
}

Signal SynthBass(double hz, double hold, double velocity) {
    const Adsr env(0.003, 0.18, 0.7, 0.05);
    const Adsr filterEnv(0.002, 0.16, 0.15, 0.05);
    Signal out(FramesOf(env.Length(hold)), 0.0);
    Oscillator saw(Wave::Saw);
    Oscillator sub(Wave::Sine);
    StateVariableFilter filter(400.0, 1.1);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = SecondsOf(i);
        // The cutoff is refreshed each 16 samples to save work, and index 0 counts, so the
        // constructor's 400 Hz is replaced before the first sample. At velocity 1 it peaks at 2380
        // Hz and settles near 510 Hz.
        if (i % 16 == 0) filter.Set(180.0 + 2200.0 * filterEnv.At(t, hold) * velocity, 1.1);
        const double s = filter.LowPass(saw.Next(hz)) * 0.8 + sub.Next(hz * 0.5) * 0.45;
        out[i] = s * env.At(t, hold) * velocity * 0.6;
    }
    FadeOut(out, 0.005);
    return out;
}

Signal Brass(double hz, double hold, double velocity, double brightness) {
    const Adsr env(0.03, 0.25, 0.8, 0.16);
    const Adsr filterEnv(0.045, 0.3, 0.45, 0.16);
    Signal out(FramesOf(env.Length(hold)), 0.0);
    Oscillator sawA(Wave::Saw, 0.0), sawB(Wave::Saw, 0.37);
    Oscillator body(Wave::Triangle);
    StateVariableFilter filter(hz * 2.0, 0.9);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = SecondsOf(i);
        // The note starts 35 cents flat and slides up to pitch; after 0.09 s less than 2 cents
        // remain.
        const double scoop = -35.0 * std::exp(-t / 0.03);
        // Vibrato is absent until 0.22 s and reaches its full 16 cents at 0.52 s, so short notes
        // stay straight.
        const double depth = std::clamp((t - 0.22) / 0.3, 0.0, 1.0) * 16.0;
        const double f = Cents(hz, scoop + depth * std::sin(kTwoPi * 5.4 * t));
        if (i % 16 == 0) {
            // The cutoff follows the pitch so high notes keep their overtones. For 440 Hz at full
            // envelope, velocity and brightness 1 it is 440 * 6.2 + 300 = 3028 Hz; with the
            // envelope at zero it is 828 Hz.
            const double cutoff = hz * (1.2 + 5.0 * filterEnv.At(t, hold) * velocity * brightness) + 300.0;
            filter.Set(cutoff, 0.9);
        }
        const double s = sawA.Next(Cents(f, -6.0)) + sawB.Next(Cents(f, 6.0)) + 0.6 * body.Next(f);
        out[i] = filter.LowPass(s * 0.4) * env.At(t, hold) * velocity * 0.6;
    }
    FadeOut(out, 0.005);
    return out;
}

Signal Staccato(double hz, double hold, double velocity) {
    const Adsr env(0.008, 0.1, 0.35, 0.09);
    Signal out(FramesOf(env.Length(hold)), 0.0);
    Oscillator sawA(Wave::Saw, 0.1), sawB(Wave::Saw, 0.6);
    StateVariableFilter filter(2400.0, 0.7);
    OnePole air(OnePole::Mode::HighPass, 120.0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = SecondsOf(i);
        const double s = sawA.Next(Cents(hz, -7.0)) + sawB.Next(Cents(hz, 7.0));
        // The high-pass comes after the filter and thins out the lows, leaving room for the bass
        // voices.
        out[i] = air.Process(filter.LowPass(s * 0.5)) * env.At(t, hold) * velocity * 0.55;
    }
    FadeOut(out, 0.005);
    return out;
}

Signal SoftLead(double hz, double hold, double velocity, double bendSemitones) {
    const Adsr env(0.035, 0.15, 0.85, 0.22);
    Signal out(FramesOf(env.Length(hold)), 0.0);
    Oscillator tri(Wave::Triangle), saw(Wave::Saw);
    StateVariableFilter filter(1500.0, 0.8);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = SecondsOf(i);
        // The floor of 0.01 avoids dividing by a zero hold, and the clamp keeps the release on the
        // target pitch.
        const double glide = std::clamp(t / std::max(hold, 0.01), 0.0, 1.0);
        const double depth = std::clamp((t - 0.18) / 0.25, 0.0, 1.0) * 22.0;
        // Squaring the glide makes the bend start slowly: with 2 semitones the pitch is up 50
        // cents halfway through the hold and 200 at its end.
        const double f = Cents(hz, 100.0 * bendSemitones * glide * glide + depth * std::sin(kTwoPi * 5.0 * t));
        const double s = tri.Next(f) + 0.3 * saw.Next(f);
        out[i] = filter.LowPass(s) * env.At(t, hold) * velocity * 0.5;
    }
    FadeOut(out, 0.005);
    return out;
}

}  // namespace korvane::synth
