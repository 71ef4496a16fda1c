#pragma once

#include <string_view>

#include "engine/date_time.h"
#include "engine/singleton.h"

namespace korvane {

// The run clock: when this run of the game started, and how long ago that was.
class TimeManager : public Singleton<TimeManager> {
public:
    static constexpr std::string_view kTypeName = "TimeManager";

    TimeManager() : timeStartApplication(Clock::Current().Now()) {}

    // Local date and time at which the run started, taken once.
    const DateTime timeStartApplication;
    // Whole seconds since the run started, truncated toward zero.
    int timeElapsed() const;
};

}  // namespace korvane
