/*
 * Defines the sample buffers and the conversions between seconds, frames, decibels and gain that
 * the synth code shares.
 */
#pragma once

#include <cmath>
#include <cstddef>
#include <vector>

namespace korvane::synth {

inline constexpr int kSampleRate = 44100;
inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTwoPi = 2.0 * kPi;

// One channel of samples, full scale at +-1.
using Signal = std::vector<double>;

// Both sides must have the same length, as Frames() looks only at the left.
struct Stereo {
    Signal left;
    Signal right;

    Stereo() = default;
    explicit Stereo(std::size_t frames) : left(frames, 0.0), right(frames, 0.0) {}
    std::size_t Frames() const { return left.size(); }
};

// Negative times become frame 0 instead of wrapping to a huge unsigned count.
inline std::size_t FramesOf(double seconds) {
    return seconds > 0.0 ? static_cast<std::size_t>(std::lround(seconds * kSampleRate)) : 0;
}
inline double SecondsOf(std::size_t frames) { return static_cast<double>(frames) / kSampleRate; }

inline double DbToGain(double db) { return std::pow(10.0, db / 20.0); }
// Silence has no finite level, so -200 dB stands in for it.
inline double GainToDb(double gain) { return gain > 0.0 ? 20.0 * std::log10(gain) : -200.0; }

}  // namespace korvane::synth
