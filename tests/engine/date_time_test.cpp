/*
 * Checks DateTime, which counts ticks from the start of year 1, and the clock that can be swapped
 * for a manual one. Civil dates are converted to ticks and back, compared with known values and
 * moved by days and seconds. The last test shows how a scoped clock controls what the current time
 * is.
 */
#include "engine/date_time.h"

#include <gtest/gtest.h>

namespace korvane {
namespace {

TEST(DateTime, FromCivilRoundTrips) {
    struct Case {
        int year, month, day, hour, minute, second;
    };
    // The dates sit where calendar arithmetic tends to slip: the first and last day of the range,
    // the leap day of 2000, and the day after February in 2100, which is divisible by 100 but not
    // by 400 and so has no leap day.
    const Case cases[] = {
        {1, 1, 1, 0, 0, 0},         {1970, 1, 1, 0, 0, 0},    {2000, 2, 29, 23, 59, 59},
        {2026, 12, 23, 9, 17, 37},  {1999, 12, 31, 12, 0, 1}, {2100, 3, 1, 6, 30, 0},
        {9999, 12, 31, 23, 59, 59},
    };
    for (const Case& c : cases) {
        const DateTime t = DateTime::FromCivil(c.year, c.month, c.day, c.hour, c.minute, c.second);
        EXPECT_EQ(t.Year(), c.year);
        EXPECT_EQ(t.Month(), c.month);
        EXPECT_EQ(t.Day(), c.day);
        EXPECT_EQ(t.Hour(), c.hour);
        EXPECT_EQ(t.Minute(), c.minute);
        EXPECT_EQ(t.Second(), c.second);
    }
}

// 2000-01-01 is 730119 days after the start. 630822816000000000 / 730119 / 86400 gives 10000000
// ticks per second, so one tick is 100 ns.
TEST(DateTime, KnownTicks) {
    EXPECT_EQ(DateTime::FromCivil(1, 1, 1).Ticks(), 0);
    EXPECT_EQ(DateTime::FromCivil(2000, 1, 1).Ticks(), 630822816000000000);
    EXPECT_EQ(DateTime::FromCivil(1970, 1, 1).Ticks(), 621355968000000000);
    EXPECT_EQ(DateTime::FromCivil(2000, 1, 1, 0, 0, 1).Ticks() - DateTime::FromCivil(2000, 1, 1).Ticks(),
              DateTime::TicksPerSecond);
    EXPECT_EQ(DateTime::FromCivil(2026, 12, 23, 9, 17, 37).ToString(), "2026-12-23 09:17:37");
}

// The time is set to the last second of the day, which must not push the result to the next
// weekday. Tick 0 falls on a Monday.
TEST(DateTime, DayOfTheWeek) {
    struct Case {
        int year, month, day;
        DayOfWeek expected;
    };
    const Case cases[] = {
        {1, 1, 1, DayOfWeek::Monday},        {1970, 1, 1, DayOfWeek::Thursday}, {2000, 1, 1, DayOfWeek::Saturday},
        {2024, 2, 29, DayOfWeek::Thursday}, {2026, 12, 20, DayOfWeek::Sunday},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DateTime::FromCivil(c.year, c.month, c.day, 23, 59, 59).DayOfTheWeek(), c.expected)
            << c.year << "-" << c.month << "-" << c.day;
}

// The added quarter second makes sure that Date also removes the fraction, not just hours, minutes
// and seconds.
TEST(DateTime, DateIsMidnightOfTheSameDay) {
    const DateTime t = DateTime::FromCivil(2026, 12, 23, 9, 17, 37).AddSeconds(0.25);
    EXPECT_EQ(t.Date(), DateTime::FromCivil(2026, 12, 23));
    EXPECT_EQ(t.Date().Date(), t.Date());
}

// Starting an hour before a leap day, both steps must land on February 29 and not on March 1.
// SecondsSince is signed, and a millisecond, 10000 ticks, is not rounded away.
TEST(DateTime, Arithmetic) {
    const DateTime start = DateTime::FromCivil(2024, 2, 28, 23, 0, 0);
    EXPECT_EQ(start.AddDays(1), DateTime::FromCivil(2024, 2, 29, 23, 0, 0));
    EXPECT_EQ(start.AddSeconds(3600), DateTime::FromCivil(2024, 2, 29));
    EXPECT_DOUBLE_EQ(start.AddSeconds(90.5).SecondsSince(start), 90.5);
    EXPECT_DOUBLE_EQ(start.SecondsSince(start.AddDays(1)), -86400.0);
    EXPECT_LT(start, start.AddSeconds(0.001));
}

TEST(DateTime, ScopedClockSwapsTheCurrentClock) {
    ManualClock clock(DateTime::FromCivil(2026, 1, 1));
    {
        ScopedClock scoped(clock);
        EXPECT_EQ(Clock::Current().Now(), DateTime::FromCivil(2026, 1, 1));
        // The scope refers to the clock and holds no copy, so advancing it afterwards is visible
        // through Current: 61 seconds past midnight is minute 1.
        clock.Advance(61);
        EXPECT_EQ(Clock::Current().Now().Minute(), 1);
    }
    // Leaving the block takes the manual clock out again, so later tests do not see it.
    EXPECT_NE(&Clock::Current(), &clock);
}

}  // namespace
}  // namespace korvane
