/*
 * Measures the run's age afresh from the current clock at each call.
 */
#include "data/time_manager.h"

namespace korvane {

int TimeManager::timeElapsed() const {
    return static_cast<int>(Clock::Current().Now().SecondsSince(timeStartApplication));
}

}  // namespace korvane
