#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace korvane {

class StringExtensions {
public:
    // Short form of a decimal number: "12345" -> "12.3K", "1999999" -> "1.9M", texts
    // shorter than 5 characters unchanged. One decimal, truncated, dropped when 0.
    // Text that is not a whole number comes back unchanged.
    static std::string FormatBigNumber(std::string_view str);

    // Seconds as hours, minutes and seconds, each at least two digits, the hours never
    // wrapped at 24: 299 -> "00:04:59", 90000 -> "25:00:00". Negative counts read as 0.
    static std::string FormatCountdown(std::int64_t seconds);
    // The same joined by " : " ("00 : 04 : 59"), the shop's form.
    static std::string FormatCountdownSpaced(std::int64_t seconds);
};

}  // namespace korvane
