#pragma once

#include <cstdint>
#include <string>

namespace korvane {

enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// A local calendar date and time counted in ticks of 100 ns since 0001-01-01 00:00,
// the form the profile stores times in.
class DateTime {
public:
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerDay = TicksPerSecond * 86'400;

    constexpr DateTime() = default;
    static constexpr DateTime FromTicks(std::int64_t ticks) { return DateTime(ticks); }
    static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0,
                              int second = 0);

    constexpr std::int64_t Ticks() const { return ticks_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    DayOfWeek DayOfTheWeek() const;
    // 1 for January 1st.
    int DayOfYear() const;
    static int DaysInMonth(int year, int month);
    // Midnight of the same day.
    DateTime Date() const;

    DateTime AddSeconds(double seconds) const;
    DateTime AddDays(int days) const;
    // Whole and fractional seconds from other to this.
    double SecondsSince(DateTime other) const;

    // "2026-12-23 09:17:37"
    std::string ToString() const;

    friend constexpr auto operator<=>(DateTime, DateTime) = default;

private:
    constexpr explicit DateTime(std::int64_t ticks) : ticks_(ticks) {}
    struct Civil {
        int year, month, day;
    };
    Civil ToCivil() const;

    std::int64_t ticks_ = 0;
};

// Where the game reads the local time from; tests and replays swap in a fixed clock.
class Clock {
public:
    virtual ~Clock() = default;
    virtual DateTime Now() const = 0;

    static Clock& Current();
    // Returns the clock that was current before; pass nullptr for the system clock.
    static Clock* SetCurrent(Clock* clock);
};

class SystemClock final : public Clock {
public:
    DateTime Now() const override;
};

class ManualClock final : public Clock {
public:
    explicit ManualClock(DateTime now) : now_(now) {}
    DateTime Now() const override { return now_; }
    void Set(DateTime now) { now_ = now; }
    void Advance(double seconds) { now_ = now_.AddSeconds(seconds); }

private:
    DateTime now_;
};

// Makes a clock current for a scope.
class ScopedClock {
public:
    explicit ScopedClock(Clock& clock) : previous_(Clock::SetCurrent(&clock)) {}
    ~ScopedClock() { Clock::SetCurrent(previous_); }
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

private:
    Clock* previous_;
};

}  // namespace korvane
