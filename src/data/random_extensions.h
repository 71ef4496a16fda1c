#pragma once

#include <vector>

namespace korvane {

// Weighted and ranged draws from the run's shared random source.
class RandomExtensions {
public:
    // The first index i whose band [sum of earlier probs, + probs[i]) holds a uniform draw
    // in [0, 1); 0 when the draw falls beyond all bands. A probability of 0 is never drawn.
    static int RandomDependOnProbability(const std::vector<float>& probs);
    // Uniform in [min, max).
    static float RandomRange(float min, float max);
};

}  // namespace korvane
