// Interface sounds: short, bright, in C major so they sit over any of the themes.
#include <algorithm>
#include <array>
#include <cmath>

#include "synth/drums.h"
#include "synth/effects.h"
#include "synth/envelope.h"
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

// A knock on wood: a short falling tone, an overtone and a dull tap; size 0..1 from a light
// rap to a heavy lid landing.
Signal WoodKnock(double hz, double size, Noise& noise) {
    Signal wood(FramesOf(0.1), 0.0);
    OnePole dull(OnePole::Mode::LowPass, 900.0 + 1200.0 * (1.0 - size));
    Oscillator body(Wave::Sine);
    for (std::size_t i = 0; i < wood.size(); ++i) {
        const double t = SecondsOf(i);
        const double tone = body.Next(hz * (1.0 + 0.6 * Fall(t, 0.006))) * Fall(t, 0.02 + 0.03 * size);
        const double ring = std::sin(kTwoPi * hz * 2.3 * t) * 0.5 * Fall(t, 0.012);
        wood[i] = (tone + ring + dull.Process(noise.White()) * 1.4 * Fall(t, 0.004)) * std::min(1.0, t / 0.0005);
    }
    return wood;
}

// A small metal latch: bright inharmonic partials and a tick of noise.
Signal LatchTick(Noise& noise) {
    Signal latch(FramesOf(0.06), 0.0);
    OnePole tick(OnePole::Mode::HighPass, 3500.0);
    for (std::size_t i = 0; i < latch.size(); ++i) {
        const double t = SecondsOf(i);
        const double ring = std::sin(kTwoPi * 2950.0 * t) * Fall(t, 0.006) +
                            0.7 * std::sin(kTwoPi * 4420.0 * t) * Fall(t, 0.004) +
                            0.5 * std::sin(kTwoPi * 6180.0 * t) * Fall(t, 0.003);
        latch[i] = (ring + tick.Process(noise.White()) * Fall(t, 0.0015)) * std::min(1.0, t / 0.0003);
    }
    return latch;
}

// A hinge sticking and slipping, faster in the middle of the swing; each slip rings the
// wood's resonances.
Signal HingeCreak(double seconds, Noise& noise) {
    Signal creak(FramesOf(seconds + 0.05), 0.0);
    std::array<StateVariableFilter, 3> wood = {StateVariableFilter(640.0, 7.0), StateVariableFilter(1180.0, 6.0),
                                               StateVariableFilter(2250.0, 5.0)};
    double phase = 0.0;
    for (std::size_t i = 0; i < creak.size(); ++i) {
        const double t = SecondsOf(i);
        phase += (70.0 + 190.0 * std::sin(kPi * std::min(1.0, t / seconds)) + 25.0 * noise.White()) / kSampleRate;
        double slip = 0.0;
        if (phase >= 1.0 && t < seconds) {
            phase -= 1.0;
            slip = 1.0;
        }
        creak[i] = (wood[0].BandPass(slip) + 0.7 * wood[1].BandPass(slip) + 0.45 * wood[2].BandPass(slip)) *
                   std::min(1.0, t / 0.02);
    }
    return creak;
}

// Air rushing up: noise through a band rising over the sound, swelling fast, dying slowly.
Signal AirRush(double seconds, Noise& noise) {
    Signal rush(FramesOf(seconds), 0.0);
    StateVariableFilter air(1500.0, 1.2);
    for (std::size_t i = 0; i < rush.size(); ++i) {
        const double x = SecondsOf(i) / seconds;
        if (i % 16 == 0) air.Set(1500.0 * std::pow(6.0, x), 1.2);
        rush[i] = air.BandPass(noise.White()) * std::sin(kPi * std::pow(x, 0.5));
    }
    return rush;
}

// A high C major chord of wavering sines, trembling and fading: magic in the air.
Signal Shimmer(double seconds) {
    Signal shimmer(FramesOf(seconds), 0.0);
    std::array<Oscillator, 3> voices = {Oscillator(Wave::Sine), Oscillator(Wave::Sine, 0.3),
                                        Oscillator(Wave::Sine, 0.6)};
    const std::array<double, 3> chord = {NoteHz("C6"), NoteHz("G6"), NoteHz("E7")};
    for (std::size_t i = 0; i < shimmer.size(); ++i) {
        const double t = SecondsOf(i);
        const double tremolo = 0.6 + 0.4 * std::sin(kTwoPi * 11.0 * t);
        double s = 0.0;
        for (std::size_t v = 0; v < voices.size(); ++v)
            s += voices[v].Next(Cents(chord[v], 6.0 * std::sin(kTwoPi * 5.0 * t + static_cast<double>(v))));
        shimmer[i] = s * tremolo * std::min(1.0, t / 0.08) * Fall(t, 0.45);
    }
    return shimmer;
}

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

Signal ChestOpen() {
    // A treasure chest opening, in time with its skeleton's "open": the lid rattles, the
    // latch clicks, the lid creaks up and knocks back on its hinges, then a rush of air and a
    // shimmer of bells rise out of it.
    Signal out(FramesOf(1.3), 0.0);
    Noise noise(61);
    for (int i = 0; i < 4; ++i) Put(out, WoodKnock(230.0 + 25.0 * (i % 2), 0.2, noise), 0.05 + 0.06 * i, 0.2 + 0.05 * i);
    const Signal latch = LatchTick(noise);
    Put(out, latch, 0.28, 0.55);
    Put(out, latch, 0.305, 0.3);  // springing back
    Put(out, HingeCreak(0.15, noise), 0.31, 1.5);
    Put(out, WoodKnock(120.0, 1.0, noise), 0.45, 0.7);
    const double burst = 0.4;
    Put(out, AirRush(0.5, noise), burst, 0.3);
    const char* run[] = {"C6", "E6", "G6", "C7", "E7", "G7", "C8"};
    for (int i = 0; i < 7; ++i) Put(out, Bell(NoteHz(run[i]), 0.75 - 0.05 * i, 0.8), burst + 0.03 + 0.045 * i, 0.55);
    const char* sparkle[] = {"E7", "G7", "C8", "A7", "D8", "G7", "E8", "C8"};
    for (int i = 0; i < 8; ++i)
        Put(out, Bell(NoteHz(sparkle[i]), 0.5, 0.45), burst + 0.3 + 0.07 * i + 0.02 * noise.Unit(), 0.32);
    Put(out, Shimmer(0.8), burst, 0.09);
    out = WithEcho(std::move(out), 0.09, 0.28, 0.3, 0.0);
    out = WithRoom(std::move(out), 0.5, 0.5, 0.3, 0.0);
    FadeOut(out, 0.25);
    return out;
}

}  // namespace korvane::synth
