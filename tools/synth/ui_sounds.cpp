// Interface sounds: short, bright, in C major so they sit over any of the themes.
#include <algorithm>
#include <array>
#include <cmath>

#include "synth/drums.h"
#include "synth/effects.h"
#include "synth/instruments.h"
#include "synth/noise.h"
#include "synth/notes.h"
#include "synth/one_pole.h"
#include "synth/oscillator.h"
#include "synth/signal_ops.h"
#include "synth/sounds.h"
#include "synth/state_variable_filter.h"

namespace korvane::synth {
namespace {

double Fall(double t, double tau) { return std::exp(-t / tau); }

void Put(Signal& out, const Signal& sound, double seconds, double gain) { MixInto(out, sound, FramesOf(seconds), gain); }

}  // namespace

Signal Click() {
    Signal out(FramesOf(0.07), 0.0);
    Noise noise(11);
    OnePole edge(OnePole::Mode::HighPass, 2500.0);
    OnePole soft(OnePole::Mode::LowPass, 7000.0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = SecondsOf(i);
        const double tone = 0.6 * std::sin(kTwoPi * 2100.0 * t) * Fall(t, 0.0045) +
                            0.5 * std::sin(kTwoPi * 1050.0 * t) * Fall(t, 0.009);
        const double tick = edge.Process(noise.White()) * 0.35 * Fall(t, 0.0012);
        out[i] = soft.Process(tone + tick) * std::min(1.0, t / 0.0004);
    }
    return out;
}

Signal Win() {
    // Three quick brass steps up the C major chord, then the chord held under a high C,
    // a drum hit, a cymbal and a run of bells.
    Signal out(FramesOf(2.0), 0.0);
    const double step = 0.13;
    const char* pickup[] = {"C5", "E5", "G5"};
    for (int i = 0; i < 3; ++i) {
        Put(out, Brass(NoteHz(pickup[i]), 0.1, 0.8, 1.2), i * step, 0.7);
        Put(out, Snare(0.35 + 0.1 * i, 40u + static_cast<std::uint32_t>(i)), i * step, 0.35);
    }
    const double hit = 3 * step;
    Put(out, Brass(NoteHz("C6"), 0.95, 1.0, 1.3), hit, 0.75);
    for (const char* note : {"C4", "E4", "G4", "C5"}) Put(out, Brass(NoteHz(note), 0.95, 0.85, 1.0), hit, 0.4);
    Put(out, Kick(1.0, 0.9, 0.6), hit, 0.9);
    Put(out, Taiko(0.7, 1.2, 5), hit, 0.5);
    Put(out, Crash(0.8, 1.5, 9), hit, 0.45);
    const char* sparkle[] = {"C6", "E6", "G6", "C7", "E7", "G7", "C8"};
    for (int i = 0; i < 7; ++i) Put(out, Bell(NoteHz(sparkle[i]), 0.7 - 0.05 * i, 0.9), hit + 0.03 + 0.055 * i, 0.35);
    for (int i = 0; i < 5; ++i) Put(out, Bell(NoteHz(sparkle[(i * 3) % 5 + 2]), 0.35, 0.7), hit + 0.6 + 0.12 * i, 0.25);
    out = WithRoom(std::move(out), 0.55, 0.4, 0.5, 0.0);
    FadeOut(out, 0.35);
    return out;
}

Signal Lose() {
    // A slow chromatic sigh down from G, the last note drooping a semitone, doubled an
    // octave below by a soft brass.
    Signal out(FramesOf(2.0), 0.0);
    const char* notes[] = {"G4", "F#4", "F4", "E4"};
    const char* low[] = {"G3", "F#3", "F3", "E3"};
    for (int i = 0; i < 4; ++i) {
        const bool last = i == 3;
        const double at = 0.05 + i * 0.36;
        const double hold = last ? 0.7 : 0.28;
        Put(out, SoftLead(NoteHz(notes[i]), hold, 0.85, last ? -1.0 : 0.0), at, 0.8);
        Put(out, Brass(NoteHz(low[i]), hold, 0.6, 0.45), at, 0.35);
    }
    Put(out, SoftBass(NoteHz("C2"), 1.2, 0.6), 0.05, 0.35);
    Put(out, SoftBass(NoteHz("A1"), 0.5, 0.5), 1.13, 0.35);
    out = WithRoom(std::move(out), 0.6, 0.5, 0.45, 0.0);
    FadeOut(out, 0.3);
    return out;
}

Signal UiBonus() {
    // The two-note coin, a bell under it and a shimmer of high bells with an echo.
    Signal out(FramesOf(0.8), 0.0);
    Put(out, Blip(NoteHz("B5"), 0.09, 0.8), 0.0, 0.9);
    Put(out, Blip(NoteHz("E6"), 0.45, 0.8), 0.075, 0.9);
    Put(out, Bell(NoteHz("E6"), 0.8, 0.8), 0.075, 0.6);
    Put(out, Bell(NoteHz("B6"), 0.5, 0.6), 0.13, 0.4);
    const char* shimmer[] = {"E7", "G#7", "B7", "E7", "B7"};
    for (int i = 0; i < 5; ++i) Put(out, Bell(NoteHz(shimmer[i]), 0.4 - 0.05 * i, 0.35), 0.17 + 0.06 * i, 0.3);
    out = WithEcho(std::move(out), 0.11, 0.3, 0.35, 0.0);
    FadeOut(out, 0.15);
    return out;
}

Signal UiSpin() {
    // A wheel with pegs slowing to a stop: a ratchet clack per peg, closer at first,
    // over a soft whoosh that fades with the speed.
    const double spin = 2.0;
    const double startRate = 26.0;  // pegs a second at the start
    Signal out(FramesOf(spin + 0.1), 0.0);
    Noise noise(21);
    // Pegs pass where the turned angle startRate * (t - t^2 / 2T) crosses a whole number.
    int peg = 1;
    for (std::size_t i = 0; i < FramesOf(spin); ++i) {
        const double t = SecondsOf(i);
        const double turned = startRate * (t - t * t / (2.0 * spin * 1.05));
        if (turned < peg) continue;
        const double speed = 1.0 - t / (spin * 1.05);
        Signal clack(FramesOf(0.04), 0.0);
        StateVariableFilter band(3200.0 + 600.0 * noise.White(), 3.0);
        for (std::size_t j = 0; j < clack.size(); ++j) {
            const double u = SecondsOf(j);
            clack[j] = 0.5 * std::sin(kTwoPi * 1750.0 * u) * Fall(u, 0.004) +
                       0.35 * std::sin(kTwoPi * 620.0 * u) * Fall(u, 0.01) +
                       0.6 * band.BandPass(noise.White()) * Fall(u, 0.003);
        }
        MixInto(out, clack, i, 0.55 + 0.45 * speed);
        ++peg;
    }
    OnePole wind(OnePole::Mode::LowPass, 700.0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = SecondsOf(i);
        const double speed = std::max(0.0, 1.0 - t / spin);
        out[i] += wind.Process(noise.White()) * 0.12 * speed * speed * std::min(1.0, t / 0.05);
    }
    return out;
}

Signal UiMergeTroop() {
    // Filtered noise and a tone rising together, then a pop and a bright ding.
    const double rise = 0.36;
    Signal out(FramesOf(0.85), 0.0);
    Noise noise(31);
    StateVariableFilter band(400.0, 1.6);
    Oscillator tone(Wave::Triangle);
    for (std::size_t i = 0; i < FramesOf(rise); ++i) {
        const double x = SecondsOf(i) / rise;
        if (i % 16 == 0) band.Set(400.0 * std::pow(12.0, x), 1.6);
        const double swell = std::pow(x, 1.5);
        out[i] = band.BandPass(noise.White()) * 0.9 * swell + tone.Next(220.0 * std::pow(4.0, x)) * 0.18 * swell;
    }
    Signal pop(FramesOf(0.12), 0.0);
    Oscillator body(Wave::Sine);
    for (std::size_t i = 0; i < pop.size(); ++i) {
        const double t = SecondsOf(i);
        pop[i] = body.Next(250.0 + 800.0 * Fall(t, 0.012)) * Fall(t, 0.04) * std::min(1.0, t / 0.0005);
    }
    Put(out, pop, rise, 0.9);
    Put(out, Bell(NoteHz("G6"), 0.7, 0.5), rise, 0.45);
    Put(out, Bell(NoteHz("C7"), 0.6, 0.45), rise + 0.05, 0.35);
    out = WithRoom(std::move(out), 0.4, 0.5, 0.4, 0.0);
    FadeOut(out, 0.12);
    return out;
}

Signal Confetti() {
    // A party popper, a scatter of small pops, paper rustle and falling sparkle.
    Signal out(FramesOf(1.8), 0.0);
    Noise random(41);
    auto popper = [&random](double size) {
        Signal pop(FramesOf(0.12), 0.0);
        StateVariableFilter band(1200.0 + 1500.0 * (1.0 - size), 1.0);
        Oscillator thump(Wave::Sine);
        for (std::size_t i = 0; i < pop.size(); ++i) {
            const double t = SecondsOf(i);
            pop[i] = band.BandPass(random.White()) * 1.4 * Fall(t, 0.006 + 0.02 * size) +
                     thump.Next(70.0 + 120.0 * Fall(t, 0.01)) * size * Fall(t, 0.035);
        }
        return pop;
    };
    Put(out, popper(1.0), 0.0, 1.0);
    for (int i = 0; i < 12; ++i) Put(out, popper(0.15 + 0.2 * random.Unit()), 0.06 + 0.6 * random.Unit(), 0.3 + 0.3 * random.Unit());
    OnePole rustle(OnePole::Mode::HighPass, 3000.0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = SecondsOf(i);
        const double flutter = 0.5 + 0.5 * std::sin(kTwoPi * 13.0 * t + 3.0 * std::sin(kTwoPi * 3.1 * t));
        out[i] += rustle.Process(random.White()) * 0.1 * flutter * Fall(t, 0.5) * std::min(1.0, t / 0.03);
    }
    const char* pentatonic[] = {"C7", "D7", "E7", "G7", "A7", "C8"};
    for (int i = 0; i < 16; ++i) {
        const double at = 0.04 + 1.1 * i / 16.0 + 0.04 * random.Unit();
        Put(out, Bell(NoteHz(pentatonic[static_cast<int>(random.Unit() * 6.0)]), 0.6 - 0.025 * i, 0.5), at, 0.28);
    }
    out = WithEcho(std::move(out), 0.09, 0.25, 0.25, 0.0);
    FadeOut(out, 0.3);
    return out;
}

Signal SkillIntro() {
    // A reversed-cymbal swell and a chord sliding up into place with its filter opening,
    // landing on a deep hit.
    const double swell = 0.75;
    Signal out(FramesOf(1.25), 0.0);
    Noise noise(51);
    StateVariableFilter air(500.0, 0.8);
    std::array<Oscillator, 4> voices = {Oscillator(Wave::Saw, 0.0), Oscillator(Wave::Saw, 0.3),
                                        Oscillator(Wave::Saw, 0.6), Oscillator(Wave::Saw, 0.9)};
    const double chord[] = {NoteHz("D3"), NoteHz("A3"), NoteHz("D4"), NoteHz("F4")};
    StateVariableFilter tone(300.0, 1.3);
    for (std::size_t i = 0; i < FramesOf(swell); ++i) {
        const double x = SecondsOf(i) / swell;
        if (i % 16 == 0) {
            air.Set(500.0 * std::pow(14.0, x), 0.8);
            tone.Set(250.0 * std::pow(16.0, x), 1.3);
        }
        const double slide = std::pow(2.0, -7.0 * (1.0 - x) * (1.0 - x) / 12.0);
        double s = 0.0;
        for (std::size_t v = 0; v < voices.size(); ++v) s += voices[v].Next(chord[v] * slide);
        out[i] = air.Process(noise.White()).high * 0.7 * std::pow(x, 2.5) + tone.LowPass(s * 0.3) * std::pow(x, 1.6);
    }
    Put(out, Kick(1.0, 0.75, 0.6), swell, 1.0);
    Put(out, Taiko(1.0, 0.9, 52), swell, 0.7);
    Put(out, Crash(0.7, 0.5, 53), swell, 0.4);
    for (const char* note : {"D3", "A3", "D4", "F4"}) Put(out, Brass(NoteHz(note), 0.18, 0.9, 1.1), swell, 0.3);
    out = WithRoom(std::move(out), 0.7, 0.4, 0.6, 0.0);
    FadeOut(out, 0.25);
    return out;
}

}  // namespace korvane::synth
