#pragma once

#include "engine/date_time.h"
#include "korvane_sim/play_style.h"

namespace korvane::sim {

// A simulated player's days: a few sessions a day at fixed hours, each a launch of the game
// (the profile saved, read again and the run's state started over, so the daily and weekly
// resets, the spin's countdown and the first-arrival offers work as they do for a person).
// The game's clock is this one while it lives.
class PlayClock {
public:
    explicit PlayClock(const PlayHabits& habits);
    PlayClock(const PlayClock&) = delete;
    PlayClock& operator=(const PlayClock&) = delete;

    // Time spent playing: battles, home screens, videos.
    void Pass(double seconds);
    bool SessionOver() const { return sessionSeconds_ >= habits_.sessionSeconds; }
    // Saves, closes the game and opens it again at the next session's hour.
    void NextSession();
    int Day() const { return day_; }
    // True for the first session of a day.
    bool NewDay() const { return session_ == 0; }

private:
    DateTime SessionStart() const;

    PlayHabits habits_;
    ManualClock clock_;
    ScopedClock current_{clock_};
    int day_ = 0;
    int session_ = 0;
    double sessionSeconds_ = 0.0;
};

}  // namespace korvane::sim
