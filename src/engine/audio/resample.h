#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace korvane {

// Playback rates outside 1/8..8 are clamped; a rate that is no number plays at 1.
float ClampPitch(float pitch);

// Frames of a clip of `frames` frames played at `pitch`: frames / pitch, at least 1.
std::size_t ResampledFrameCount(std::size_t frames, float pitch);

// Interleaved 16-bit samples of `channels` channels played `pitch` times as fast, by
// linear interpolation between neighbouring frames.
std::vector<std::int16_t> ResampleFrames(std::span<const std::int16_t> samples, int channels, float pitch);

}  // namespace korvane
