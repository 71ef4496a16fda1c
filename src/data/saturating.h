#pragma once

#include <algorithm>
#include <limits>

namespace korvane {

// Counters and totals stop at the ends of the int range instead of wrapping around.
inline int SaturatingAdd(int a, long long b) {
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace korvane
