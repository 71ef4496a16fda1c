#pragma once

#include <cstdint>

#include "synth/signal.h"

namespace korvane::synth {

// Pitched voices. Each renders one note of frequency hz held for `hold` seconds, with
// its natural ring or release after; velocity 0..1 sets level and brightness.

// A nylon-string pluck: harmonics shaped by the plucking point, the high ones dying first.
Signal Pluck(double hz, double hold, double velocity);
// A wooden mallet bar (marimba): fundamental, the bar's fourth and tenth partials, a knock.
Signal Mallet(double hz, double hold, double velocity);
// A glockenspiel bar: bright inharmonic partials, long ring.
Signal Bell(double hz, double velocity, double ringSeconds = 1.2);
// A retro square blip with a quick decay (coins, pickups).
Signal Blip(double hz, double seconds, double velocity);
// A soft pad of detuned saws behind a low-pass; brightness is the cutoff in Hz.
Signal Pad(double hz, double hold, double velocity, double brightness, std::uint32_t seed);
// A round upright-style bass.
Signal SoftBass(double hz, double hold, double velocity);
// A driving synth bass: saw and sub under a closing filter.
Signal SynthBass(double hz, double hold, double velocity);
// Brass: saws under a filter that opens with the attack, a scoop and a late vibrato.
Signal Brass(double hz, double hold, double velocity, double brightness = 1.0);
// Short bowed strings.
Signal Staccato(double hz, double hold, double velocity);
// A mellow lead; the pitch glides by `bendSemitones` over the note.
Signal SoftLead(double hz, double hold, double velocity, double bendSemitones = 0.0);

}  // namespace korvane::synth
