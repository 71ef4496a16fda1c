#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace korvane {

// The arithmetic of mixing: voices are added into a sum of 32-bit samples, each scaled by
// its gain, and the sum is saturated into 16-bit output, so loud moments clip instead of
// wrapping round.

// Gain in 1/kUnityGain steps for a volume (clamped to 0..1).
inline constexpr int kUnityGain = 1 << 14;
int GainOf(float volume);

// Adds samples scaled by gain into the front of sum (as many as both hold); gives that count.
std::size_t AddScaled(std::span<std::int32_t> sum, std::span<const std::int16_t> samples, int gain);

// Adds a clip from *position on until sum is full, wrapping to the clip's start when it
// loops. *position moves on; false once a clip that does not loop has played to its end.
bool AddClip(std::span<std::int32_t> sum, std::span<const std::int16_t> clip, std::size_t& position, int gain,
             bool loop);

// The sum clamped to the 16-bit range, sample for sample (out holds as many as sum).
void Saturate(std::span<const std::int32_t> sum, std::span<std::int16_t> out);

}  // namespace korvane
