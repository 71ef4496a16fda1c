/*
 * Shortens number texts and lays out countdowns for display. The shortening takes its unit from
 * the length of the text and its decimal from the text itself, while both countdown forms share
 * one formatter and differ only in the separator.
 */
#include "data/string_extensions.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>

namespace korvane {

std::string StringExtensions::FormatBigNumber(std::string_view str) {
    if (str.size() < 5) return std::string(str);
    // Parsed as 64-bit so long texts past the 32-bit range still shorten instead of failing.
    std::int64_t n = 0;
    const char* end = str.data() + str.size();
    const auto [ptr, error] = std::from_chars(str.data(), end, n);
    if (error != std::errc{} || ptr != end) return std::string(str);

    // Five or six characters give K, seven to nine M, ten or more B.
    std::int64_t divisor = 1'000'000'000;
    std::size_t digits = 9;
    char suffix = 'B';
    if (str.size() < 7) {
        divisor = 1'000;
        digits = 3;
        suffix = 'K';
    } else if (str.size() < 10) {
        divisor = 1'000'000;
        digits = 6;
        suffix = 'M';
    }
    std::string result = std::to_string(n / divisor);
    // For "12345" the division gives 12 and the character three places from the end is '3', so
    // "12.3K"; "12045" gives "12K".
    const char decimal = str[str.size() - digits];
    if (decimal != '0') {
        result.push_back('.');
        result.push_back(decimal);
    }
    result.push_back(suffix);
    return result;
}

namespace {

std::string FormatCountdownWith(std::int64_t seconds, const char* separator) {
    seconds = std::max<std::int64_t>(seconds, 0);
    char text[64];
    // 3661 seconds give 1 hour, 3661 / 60 % 60 = 1 minute and 1 second: "01:01:01".
    std::snprintf(text, sizeof text, "%02lld%s%02lld%s%02lld", static_cast<long long>(seconds / 3600), separator,
                  static_cast<long long>(seconds / 60 % 60), separator, static_cast<long long>(seconds % 60));
    return text;
}

}  // namespace

std::string StringExtensions::FormatCountdown(std::int64_t seconds) { return FormatCountdownWith(seconds, ":"); }

std::string StringExtensions::FormatCountdownSpaced(std::int64_t seconds) {
    return FormatCountdownWith(seconds, " : ");
}

}  // namespace korvane
