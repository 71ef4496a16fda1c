/*
 * Converts between calendar fields and a single count of 100 ns ticks, and supplies the current
 * local time. FromCivil goes through DaysFromCivil to ticks and ToCivil goes back, while the
 * time-of-day getters work on the tick remainder alone. Clock::Current chooses between an
 * installed clock and a system one through one static pointer, which SetCurrent changes.
 */
#include "engine/date_time.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace korvane {
namespace {

using std::chrono::day;
using std::chrono::month;
using std::chrono::sys_days;
using std::chrono::year;
using std::chrono::year_month_day;

// Days from 0001-01-01 to 1970-01-01.
constexpr std::int64_t kEpochDays = 719'162;

std::int64_t DaysFromCivil(int y, int m, int d) {
    // A day past the month's end runs on, so April 31 counts as May 1. The month itself must be 1
    // to 12.
    const sys_days days = year_month_day{year{y}, month{static_cast<unsigned>(m)},
                                         day{static_cast<unsigned>(d)}};
    return days.time_since_epoch().count() + kEpochDays;
}

}  // namespace

DateTime DateTime::FromCivil(int y, int m, int d, int hour, int minute, int second) {
    const std::int64_t seconds = hour * 3600LL + minute * 60LL + second;
    return DateTime(DaysFromCivil(y, m, d) * TicksPerDay + seconds * TicksPerSecond);
}

DateTime::Civil DateTime::ToCivil() const {
    const std::int64_t days = ticks_ / TicksPerDay - kEpochDays;
    const year_month_day ymd{sys_days{std::chrono::days{days}}};
    return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
            static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

int DateTime::Year() const { return ToCivil().year; }
int DateTime::Month() const { return ToCivil().month; }
int DateTime::Day() const { return ToCivil().day; }
int DateTime::Hour() const { return static_cast<int>(ticks_ % TicksPerDay / (3600 * TicksPerSecond)); }
// For 09:17:37 the remainder within the hour is 1057 s, and 1057 / 60 gives 17.
int DateTime::Minute() const { return static_cast<int>(ticks_ % (3600 * TicksPerSecond) / (60 * TicksPerSecond)); }
int DateTime::Second() const { return static_cast<int>(ticks_ % (60 * TicksPerSecond) / TicksPerSecond); }

// Day 0 gives (0 + 1) % 7 = 1, Monday; day 6 gives 0, Sunday.
DayOfWeek DateTime::DayOfTheWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<DayOfWeek>((ticks_ / TicksPerDay + 1) % 7);
}

int DateTime::DayOfYear() const {
    return static_cast<int>((Date().ticks_ - FromCivil(Year(), 1, 1).ticks_) / TicksPerDay) + 1;
}

int DateTime::DaysInMonth(int year, int month) {
    const DateTime first = FromCivil(year, month, 1);
    // December is measured to January 1 of the next year, as there is no month 13.
    const DateTime next = month == 12 ? FromCivil(year + 1, 1, 1) : FromCivil(year, month + 1, 1);
    return static_cast<int>((next.ticks_ - first.ticks_) / TicksPerDay);
}

DateTime DateTime::Date() const { return DateTime(ticks_ - ticks_ % TicksPerDay); }

DateTime DateTime::AddSeconds(double seconds) const {
    // Rounds to the nearest tick; a cast alone would lose one when the product falls just short.
    return DateTime(ticks_ + static_cast<std::int64_t>(std::llround(seconds * TicksPerSecond)));
}

DateTime DateTime::AddDays(int days) const { return DateTime(ticks_ + days * TicksPerDay); }

double DateTime::SecondsSince(DateTime other) const {
    // Subtracting as integers first keeps single ticks that a double of a present-day count could
    // not hold.
    return static_cast<double>(ticks_ - other.ticks_) / TicksPerSecond;
}

std::string DateTime::ToString() const {
    const Civil c = ToCivil();
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", c.year, c.month, c.day,
                  Hour(), Minute(), Second());
    return text;
}

DateTime SystemClock::Now() const {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto sub = now.time_since_epoch() % std::chrono::seconds(1);
    // 123,456,789 ns become 1,234,567 ticks; what is left under 100 ns is dropped.
    const auto subTicks = std::chrono::duration_cast<std::chrono::nanoseconds>(sub).count() / 100;
    const DateTime whole = DateTime::FromCivil(local.tm_year + 1900, local.tm_mon + 1,
                                               local.tm_mday, local.tm_hour, local.tm_min,
                                               local.tm_sec);
    return DateTime::FromTicks(whole.Ticks() + subTicks);
}

namespace {
Clock*& CurrentClock() {
    static Clock* clock = nullptr;
    return clock;
}
}  // namespace

Clock& Clock::Current() {
    static SystemClock system;
    Clock* clock = CurrentClock();
    return clock ? *clock : system;
}

// The caller keeps ownership, so the clock must stay alive while it is current. The result may be
// null, and passing that back restores the system clock.
Clock* Clock::SetCurrent(Clock* clock) {
    Clock* previous = CurrentClock();
    CurrentClock() = clock;
    return previous;
}

}  // namespace korvane
