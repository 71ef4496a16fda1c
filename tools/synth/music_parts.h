#pragma once

#include <cstdint>
#include <vector>

#include "synth/sequencer.h"
#include "synth/signal.h"
#include "synth/sounds.h"

namespace korvane::synth {

// Pieces the music loops are written with: tunes bar by bar, wide pads, risers and fills.

inline constexpr double kBeatsPerBar = 4.0;

// The bars a plan of sections adds up to (each section has a `bars` field).
template <class Plan>
constexpr int PlannedBars(const Plan& plan) {
    int bars = 0;
    for (const auto& section : plan) bars += section.bars;
    return bars;
}

// Calls write(section, bar within the section, bar of the loop) for every bar of a plan.
template <class Plan, class Write>
void ForEachBar(const Plan& plan, Write write) {
    int bar = 0;
    for (const auto& section : plan)
        for (int k = 0; k < section.bars; ++k) write(section, k, bar++);
}

// A note of a tune: where it starts (beats from the start of the loop), its pitch, length.
struct Note {
    double beat;
    double hz;
    double beats;
    double velocity;
};

// A note as written in a bar: beat within the bar, name ("A4"), length in beats.
struct BarNote {
    double beat;
    const char* name;
    double beats;
};
using Bars = std::vector<std::vector<BarNote>>;

// A tune from its bars, starting at bar firstBar and moved by `semitones`; notes off the
// downbeat are a little softer.
// An empty loop of the meter's bars.
Sequencer LoopOf(const LoopMeter& meter);

std::vector<Note> Line(const Bars& bars, double velocity, int firstBar, int semitones = 0);

double Semitones(double hz, int steps);

// A pad note on both sides, each with its own seed, for width.
void PlacePad(Sequencer& seq, double hz, double beat, double beats, double velocity, double brightness,
              std::uint32_t seed, double gain, double send);

// Noise rising in pitch and level over `seconds`, cut short at the very end.
Signal Riser(double seconds, std::uint32_t seed);

// Toms falling from high to low over the last `beats` of the bar before `endBeat`, one
// every `step` beats, swept from right to left.
void PlaceTomFill(Sequencer& seq, double endBeat, double beats, double step, double velocity, std::uint32_t& seed);

}  // namespace korvane::synth
