#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace korvane {

// percent of value, multiplied first and the division truncated; kept inside 32 bits, so
// no content number overflows a damage or health.
inline int Percent(int value, int percent) {
    const std::int64_t scaled = static_cast<std::int64_t>(value) * percent / 100;
    return static_cast<int>(
        std::clamp<std::int64_t>(scaled, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace korvane
