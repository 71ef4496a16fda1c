#pragma once

#include <functional>

#include "synth/signal.h"

namespace korvane::synth {

// Adds src * gain into dst from frame `at`; with wrap, what passes the end of dst comes
// round to its start (loops), otherwise it is cut.
void MixInto(Signal& dst, const Signal& src, std::size_t at, double gain = 1.0, bool wrap = false);
// Adds a mono sound into both sides with an equal-power pan (-1 left .. 1 right).
void MixInto(Stereo& dst, const Signal& src, std::size_t at, double gain, double pan, bool wrap = false);
void MixInto(Stereo& dst, const Stereo& src, std::size_t at, double gain = 1.0, bool wrap = false);
// Adds sound * gain into out from `seconds` on, cut at its end.
void Put(Signal& out, const Signal& sound, double seconds, double gain);

void Scale(Signal& signal, double gain);
void Scale(Stereo& signal, double gain);
double Peak(const Signal& signal);
double Peak(const Stereo& signal);
double Rms(const Signal& signal);

// Linear fades at the ends.
void FadeIn(Signal& signal, double seconds);
void FadeOut(Signal& signal, double seconds);

// Gentle saturation: untouched below the knee, rounding smoothly towards +-1 above it.
double SoftClip(double x, double knee = 0.6);
void SoftClip(Stereo& signal, double knee = 0.6);
void SoftClip(Signal& signal, double knee = 0.6);

// Scales so the highest peak sits at peakDb (dBFS). Silence stays silent.
void NormalisePeak(Signal& signal, double peakDb = -1.0);
void NormalisePeak(Stereo& signal, double peakDb = -1.0);

// Runs a stateful per-sample process over a loop twice and keeps the second pass, so the
// state at the start is the one the end leaves and the seam is continuous.
void ProcessLooped(Signal& loop, const std::function<double(double)>& process);

// The first `seconds` of a sound, with silence appended when it is shorter.
Signal Resized(Signal signal, double seconds);

}  // namespace korvane::synth
