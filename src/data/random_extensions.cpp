#include "data/random_extensions.h"

#include <cmath>

#include "engine/random.h"

namespace korvane {
namespace {

// A draw as a 32-bit float; rounding to float must not reach 1.
float UnitDraw() {
    const auto u = static_cast<float>(Random::Shared().Value());
    return u < 1.0f ? u : std::nextafter(1.0f, 0.0f);
}

}  // namespace

int RandomExtensions::RandomDependOnProbability(const std::vector<float>& probs) {
    const float u = UnitDraw();
    float sum = 0.0f;
    for (std::size_t i = 0; i < probs.size(); ++i) {
        if (sum <= u && u < sum + probs[i]) return static_cast<int>(i);
        sum += probs[i];
    }
    return 0;
}

float RandomExtensions::RandomRange(float min, float max) {
    const float value = (max - min) * UnitDraw() + min;
    return value < max || max <= min ? value : min;
}

}  // namespace korvane
