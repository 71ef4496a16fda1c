/*
 * Synthesizes single drum hits as mono buffers. Each function sizes its buffer, then runs frame by
 * frame, shaping a pitched body, noise or both with exponential falls and scaling by velocity. An
 * exponential never reaches zero, so FadeOut closes each buffer; without it the cut at the end
 * could click. Filters, noise and oscillators are local to one call and carry state between
 * frames, so frames must be computed in order and hits do not affect one another.
 */
#include "synth/drums.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "synth/envelope.h"
#include "synth/noise.h"
#include "synth/one_pole.h"
#include "synth/oscillator.h"
#include "synth/signal_ops.h"
#include "synth/state_variable_filter.h"

namespace korvane::synth {
namespace {

// The fade-in of a drum stroke.
constexpr double kStrokeOnset = 0.0008;

// Six detuned squares: the metallic shimmer under hats and cymbals.
class Metal {
public:
    // Call once per frame, since the oscillators advance with each call. The frequencies are in
    // hertz and scale moves all six together: at 1.7 the lowest goes from 205.3 to about 349.
    // Dividing by six keeps the sum within the range of a single oscillator.
    double Next(double scale) {
        static constexpr std::array<double, 6> kHz = {205.3, 304.4, 369.6, 522.7, 540.0, 800.0};
        double s = 0.0;
        for (std::size_t i = 0; i < oscillators_.size(); ++i) s += oscillators_[i].Next(kHz[i] * scale);
        return s / 6.0;
    }

private:
    std::array<Oscillator, 6> oscillators_ = {Oscillator(Wave::Square, 0.1), Oscillator(Wave::Square, 0.3),
                                               Oscillator(Wave::Square, 0.5), Oscillator(Wave::Square, 0.7),
                                               Oscillator(Wave::Square, 0.2), Oscillator(Wave::Square, 0.9)};
};

}  // namespace

// At tone 1 the pitch starts at 166 Hz, is near 90 Hz after 32 ms and settles towards 46 Hz. The
// noise seed is fixed, so equal arguments give the same kick.
Signal Kick(double velocity, double tone, double seconds) {
    Signal out(FramesOf(seconds), 0.0);
    Oscillator body(Wave::Sine);
    Noise noise(77);
    OnePole clickTone(OnePole::Mode::LowPass, 3500.0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = SecondsOf(i);
        const double hz = (46.0 + 120.0 * Fall(t, 0.032)) * tone;
        const double s = body.Next(hz) * Fall(t, seconds * 0.45) + clickTone.Process(noise.White()) * 0.35 * Fall(t, 0.003);
        out[i] = s * Onset(t, kStrokeOnset) * velocity;
    }
    // The body falls with 0.45 of the length as its time constant, so about 11% of its level is
    // still left at the end for this fade to remove.
    FadeOut(out, 0.03);
    return out;
}

Signal Snare(double velocity, std::uint32_t seed) {
    Signal out(FramesOf(0.32), 0.0);
    Noise noise(seed);
    OnePole low(OnePole::Mode::HighPass, 1200.0);
    OnePole top(OnePole::Mode::LowPass, 9000.0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = SecondsOf(i);
        // These pitches are constant, so a sine of absolute time is enough; drums with a falling
        // pitch step an Oscillator instead. The body dies in about half the time of the rattle,
        // which leaves noise as the tail.
        const double body = (std::sin(kTwoPi * 185.0 * t) + 0.5 * std::sin(kTwoPi * 330.0 * t)) * Fall(t, 0.045);
        const double rattle = top.Process(low.Process(noise.White())) * Fall(t, 0.085);
        out[i] = (0.5 * body + 0.9 * rattle) * Onset(t, kStrokeOnset) * velocity * 0.8;
    }
    FadeOut(out, 0.02);
    return out;
}

Signal Rim(double velocity, std::uint32_t seed) {
    Signal out(FramesOf(0.12), 0.0);
    Noise noise(seed);
    StateVariableFilter band(2200.0, 2.5);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = SecondsOf(i);
        const double knock = std::sin(kTwoPi * 820.0 * t) * Fall(t, 0.012);
        out[i] = (0.6 * knock + 0.7 * band.BandPass(noise.White()) * Fall(t, 0.02)) * Onset(t, kStrokeOnset) * velocity * 0.6;
    }
    FadeOut(out, 0.01);
    return out;
}

Signal HiHat(double velocity, bool open, std::uint32_t seed) {
    Signal out(FramesOf(open ? 0.45 : 0.09), 0.0);
    Noise noise(seed);
    Metal metal;
    // Two one-pole filters in series cut the lows twice as steeply as one would. They need
    // separate objects because each remembers its own past input.
    OnePole hp1(OnePole::Mode::HighPass, 6500.0), hp2(OnePole::Mode::HighPass, 6500.0);
    // The time constant fits the buffer length: an open hat has fallen to about 2% after 0.45 s, a
    // closed one to under 1% after 0.09 s.
    const double tau = open ? 0.11 : 0.018;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = SecondsOf(i);
        const double s = hp2.Process(hp1.Process(0.6 * noise.White() + 0.7 * metal.Next(1.0)));
        out[i] = s * Fall(t, tau) * Onset(t, kStrokeOnset) * velocity * 1.9;
    }
    FadeOut(out, 0.01);
    return out;
}

Signal Shaker(double velocity, std::uint32_t seed) {
    Signal out(FramesOf(0.1), 0.0);
    Noise noise(seed);
    OnePole hp(OnePole::Mode::HighPass, 4500.0);
    OnePole lp(OnePole::Mode::LowPass, 11000.0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = SecondsOf(i);
        // A linear rise over 12 ms replaces the usual Onset: the level is 0.5 at 6 ms and 1 at 12
        // ms, where the fall takes over at 1 without a jump.
        const double env = (t < 0.012 ? t / 0.012 : Fall(t - 0.012, 0.025));
        out[i] = lp.Process(hp.Process(noise.White())) * env * velocity * 0.65;
    }
    FadeOut(out, 0.01);
    return out;
}

Signal Clap(double velocity, std::uint32_t seed) {
    Signal out(FramesOf(0.3), 0.0);
    Noise noise(seed);
    StateVariableFilter band(1300.0, 1.2);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = SecondsOf(i);
        // Three quick hand slaps, then the room.
        double env = Fall(t - 0.022, 0.06) * (t >= 0.022 ? 1.0 : 0.0);
        // The louder of slap and room wins, so overlaps do not add up. At 10 ms the second slap is
        // 2 ms old and gives about 0.51. The room is gated to zero before 22 ms because its
        // exponential would exceed 1 there.
        for (double at : {0.0, 0.008, 0.016})
            if (t >= at && t < at + 0.008) env = std::max(env, Fall(t - at, 0.003));
        out[i] = band.BandPass(noise.White()) * env * velocity * 1.2;
    }
    FadeOut(out, 0.02);
    return out;
}

Signal Taiko(double velocity, double pitch, std::uint32_t seed) {
    Signal out(FramesOf(0.9), 0.0);
    Oscillator body(Wave::Sine);
    Noise noise(seed);
    OnePole skin(OnePole::Mode::LowPass, 700.0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = SecondsOf(i);
        // At pitch 1 this falls from 117 Hz to 62 Hz; pitch scales the whole sweep, so its shape
        // stays the same.
        const double hz = (62.0 + 55.0 * Fall(t, 0.05)) * pitch;
        const double s = body.Next(hz) * Fall(t, 0.32) + skin.Process(noise.White()) * 1.6 * Fall(t, 0.045);
        out[i] = s * Onset(t, 0.0015) * velocity * 0.9;
    }
    FadeOut(out, 0.05);
    return out;
}

Signal Tom(double hz, double velocity, std::uint32_t seed) {
    Signal out(FramesOf(0.5), 0.0);
    Oscillator body(Wave::Sine);
    Noise noise(seed);
    OnePole skin(OnePole::Mode::LowPass, 1800.0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = SecondsOf(i);
        // The sweep is relative to hz: a 100 Hz tom starts at 160 Hz and is near 122 Hz after 40
        // ms.
        const double s = body.Next(hz * (1.0 + 0.6 * Fall(t, 0.04))) * Fall(t, 0.2) +
                         skin.Process(noise.White()) * 0.4 * Fall(t, 0.02);
        out[i] = s * Onset(t, kStrokeOnset) * velocity * 0.8;
    }
    FadeOut(out, 0.04);
    return out;
}

Signal Crash(double velocity, double seconds, std::uint32_t seed) {
    Signal out(FramesOf(seconds), 0.0);
    Noise noise(seed);
    Metal metal;
    OnePole hp(OnePole::Mode::HighPass, 3000.0);
    OnePole lp(OnePole::Mode::LowPass, 12000.0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = SecondsOf(i);
        const double s = lp.Process(hp.Process(noise.White() * 0.8 + metal.Next(1.7) * 0.5));
        // The two falls start at a sum of 1: a quick splash of 0.3 over a wash of 0.7 that
        // stretches with the length. For a 2 s crash the wash has a time constant of 0.6 s and the
        // closing fade takes 0.5 s.
        out[i] = s * (0.3 * Fall(t, 0.05) + 0.7 * Fall(t, seconds * 0.3)) * Onset(t, 0.002) * velocity;
    }
    FadeOut(out, seconds * 0.25);
    return out;
}

}  // namespace korvane::synth
