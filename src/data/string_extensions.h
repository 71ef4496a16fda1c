#pragma once

#include <string>
#include <string_view>

namespace korvane {

class StringExtensions {
public:
    // Short form of a decimal number: "12345" -> "12.3K", "1999999" -> "1.9M", texts
    // shorter than 5 characters unchanged. One decimal, truncated, dropped when 0.
    // Text that is not a whole number comes back unchanged.
    static std::string FormatBigNumber(std::string_view str);
};

}  // namespace korvane
