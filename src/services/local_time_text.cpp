/*
 * Converts between DateTime and a 19-character text with whole seconds. Writing changes one
 * character of DateTime's own text. Parsing checks the separators, reads six numbers through
 * Digits and checks their ranges before it builds the time.
 */
#include "services/local_time_text.h"

#include <charconv>

namespace korvane {
namespace {

// The number written in text[from, from + count), or -1. A sign gives a negative value,
// which every field rejects.
int Digits(std::string_view text, std::size_t from, std::size_t count) {
    // No bounds are checked here; the caller makes sure that the field lies inside text.
    int value = 0;
    const char* first = text.data() + from;
    const char* last = first + count;
    const auto [end, error] = std::from_chars(first, last, value);
    // The whole field has to be used up: "1a" stops after one character and gives -1.
    return error == std::errc{} && end == last ? value : -1;
}

}  // namespace

std::string LocalTimeText(DateTime time) {
    std::string text = time.ToString();
    // Relies on ToString giving a ten-character date followed by a one-character separator.
    text[10] = 'T';
    return text;
}

std::optional<DateTime> ParseLocalTimeText(std::string_view text) {
    // The size test comes first because the indexing after it, and the Digits calls, need all 19
    // characters.
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':')
        return std::nullopt;
    const int year = Digits(text, 0, 4), month = Digits(text, 5, 2), day = Digits(text, 8, 2);
    const int hour = Digits(text, 11, 2), minute = Digits(text, 14, 2), second = Digits(text, 17, 2);
    // The month is tested before DaysInMonth is called, so that call gets only 1 to 12. 2026-02-30
    // fails on its day, 2026-13-01 before its day is looked at.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DateTime::DaysInMonth(year, month) || hour < 0 ||
        hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return std::nullopt;
    return DateTime::FromCivil(year, month, day, hour, minute, second);
}

}  // namespace korvane
