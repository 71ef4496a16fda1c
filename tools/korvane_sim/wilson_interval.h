#pragma once

#include <algorithm>
#include <cmath>

namespace korvane::sim {

// A share's likely range: low and high from 0 to 1.
struct RateInterval {
    double low = 0.0;
    double high = 1.0;
};

// The 95 % Wilson score interval (z = 1.96) of a rate of successes in trials. Unlike
// the rate plus or minus two standard errors it stays inside 0..1 and is not empty at 0
// or all successes. No trials say nothing: 0..1.
inline RateInterval WilsonInterval(int successes, int trials) {
    if (trials <= 0) return {};
    constexpr double z = 1.96;
    const double n = trials;
    const double p = successes / n;
    const double shrink = 1.0 + z * z / n;
    const double centre = (p + z * z / (2.0 * n)) / shrink;
    const double half = z / shrink * std::sqrt(p * (1.0 - p) / n + z * z / (4.0 * n * n));
    return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

}  // namespace korvane::sim
