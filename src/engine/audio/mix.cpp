/*
 * Adds voices into a wide sum and narrows it once at the end.
 */
#include "engine/audio/mix.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_device.h"

namespace korvane {

// A volume of 0.5 gives 8192, half of kUnityGain.
int GainOf(float volume) { return static_cast<int>(std::lround(ClampVolume(volume) * kUnityGain)); }

// At gain 8192 a sample of 3 becomes (24576 + 8192) >> 14 = 2, so 1.5 rounds up. Unity gain skips
// the scaling, which would change nothing.
std::size_t AddScaled(std::span<std::int32_t> sum, std::span<const std::int16_t> samples, int gain) {
    const std::size_t count = std::min(sum.size(), samples.size());
    if (gain == kUnityGain) {
        for (std::size_t i = 0; i < count; ++i) sum[i] += samples[i];
        return count;
    }
    // Rounded to the nearest step; 32767 * kUnityGain still fits in 32 bits.
    for (std::size_t i = 0; i < count; ++i) sum[i] += (samples[i] * gain + kUnityGain / 2) >> 14;
    return count;
}

// Looping a clip of 100 samples from position 90 into a sum of 30 adds 10, wraps, adds 20 and
// leaves position at 20.
bool AddClip(std::span<std::int32_t> sum, std::span<const std::int16_t> clip, std::size_t& position, int gain,
             bool loop) {
    std::size_t done = 0;
    while (done < sum.size()) {
        if (position >= clip.size()) {
            // The test for an empty clip keeps a looping one from spinning here forever.
            if (!loop || clip.empty()) {
                position = clip.size();
                return false;
            }
            position = 0;
        }
        const std::size_t added = AddScaled(sum.subspan(done), clip.subspan(position), gain);
        done += added;
        position += added;
    }
    return loop || position < clip.size();
}

void Saturate(std::span<const std::int32_t> sum, std::span<std::int16_t> out) {
    const std::size_t count = std::min(sum.size(), out.size());
    for (std::size_t i = 0; i < count; ++i) out[i] = static_cast<std::int16_t>(std::clamp(sum[i], -32768, 32767));
}

}  // namespace korvane
