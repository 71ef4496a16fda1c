/*
 * Checks how StringExtensions turns numbers into short display text and seconds into countdown
 * text. Both parts are table driven: the number cases run as separate parameterized tests, while
 * the countdown cases share one loop that feeds the same seconds to the plain and the spaced form.
 */
#include "data/string_extensions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

namespace korvane {
namespace {

struct ShortFormCase {
    const char* text;
    const char* expected;
};

// GoogleTest finds this overload through the argument's namespace and uses it to print a failing
// case as text instead of raw bytes.
void PrintTo(const ShortFormCase& c, std::ostream* out) { *out << '"' << c.text << "\" -> \"" << c.expected << '"'; }

class FormatBigNumberTest : public ::testing::TestWithParam<ShortFormCase> {};

TEST_P(FormatBigNumberTest, ShortensByLength) {
    EXPECT_EQ(StringExtensions::FormatBigNumber(GetParam().text), GetParam().expected);
}

// Texts of up to four characters stay as they are. Longer ones keep one decimal, cut rather than
// rounded, so 999999 gives 999.9K and never 1000K; a zero decimal is dropped, as in 10K.
INSTANTIATE_TEST_SUITE_P(Cases, FormatBigNumberTest,
                         ::testing::Values(ShortFormCase{"0", "0"}, ShortFormCase{"1000", "1000"},
                                         ShortFormCase{"9999", "9999"}, ShortFormCase{"10000", "10K"},
                                         ShortFormCase{"10500", "10.5K"}, ShortFormCase{"12345", "12.3K"},
                                         ShortFormCase{"999999", "999.9K"}, ShortFormCase{"1000000", "1M"},
                                         ShortFormCase{"1999999", "1.9M"}, ShortFormCase{"123456789", "123.4M"},
                                         ShortFormCase{"1000000000", "1B"}, ShortFormCase{"2147483647", "2.1B"},
                                         // Past the 32-bit range still shortens.
                                         ShortFormCase{"12345678901", "12.3B"},
                                         // The sign counts toward the length.
                                         ShortFormCase{"-12345", "-12.3K"}, ShortFormCase{"-1000", "-1K"},
                                         ShortFormCase{"-999", "-999"},
                                         // Not a whole number: unchanged.
                                         ShortFormCase{"12a45", "12a45"}, ShortFormCase{"12.5K", "12.5K"}));

TEST(FormatCountdownTest, HoursMinutesAndSecondsOfTwoDigitsAtLeast) {
    // Negative time shows as zero. The largest value splits into 2562047788015215 hours and 1807
    // seconds left, which is 30:07, so the hours need 64 bits.
    const struct {
        std::int64_t seconds;
        const char* plain;
        const char* spaced;
    } cases[] = {
        {0, "00:00:00", "00 : 00 : 00"},
        {299, "00:04:59", "00 : 04 : 59"},
        {300, "00:05:00", "00 : 05 : 00"},
        {3599, "00:59:59", "00 : 59 : 59"},
        {86399, "23:59:59", "23 : 59 : 59"},
        {90000, "25:00:00", "25 : 00 : 00"},       // hours are not wrapped at a day
        {360000, "100:00:00", "100 : 00 : 00"},    // nor cut at two digits
        {-5, "00:00:00", "00 : 00 : 00"},
        {INT64_MAX, "2562047788015215:30:07", "2562047788015215 : 30 : 07"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StringExtensions::FormatCountdown(c.seconds), c.plain) << c.seconds;
        // Differs from the plain form only in the spaces around the colons.
        EXPECT_EQ(StringExtensions::FormatCountdownSpaced(c.seconds), c.spaced) << c.seconds;
    }
}

}  // namespace
}  // namespace korvane
