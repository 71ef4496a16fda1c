/*
 * Moves a simulated player's time forward: Pass adds playing time within a session, and
 * NextSession saves, jumps to the next fixed hour (8, 13 or 18 with three sessions) and reloads.
 */
#include "korvane_sim/play_clock.h"

#include <algorithm>

#include "data/main_model.h"
#include "data/unit_rarity_data.h"
#include "screens/run_state.h"

namespace korvane::sim {
namespace {

// The first session starts on a Monday morning; the others follow through the day.
constexpr int kFirstHour = 8;
constexpr int kHoursBetweenSessions = 5;
const DateTime kFirstDay = DateTime::FromCivil(2027, 3, 1);

}  // namespace

// Set in the body because SessionStart reads day_ and session_, which are initialised after
// clock_.
PlayClock::PlayClock(const PlayHabits& habits) : habits_(habits), clock_(kFirstDay) { clock_.Set(SessionStart()); }

void PlayClock::Pass(double seconds) {
    clock_.Advance(seconds);
    sessionSeconds_ += seconds;
}

void PlayClock::NextSession() {
    MainModel::SaveGame();
    if (++session_ == habits_.sessionsPerDay) {
        session_ = 0;
        ++day_;
    }
    sessionSeconds_ = 0.0;
    // A session that overran keeps its time, so this step cannot turn the clock back.
    clock_.Set(std::max(clock_.Now(), SessionStart()));
    MainModel::LoadGame();
    ResetRunState();
    UnitRarityData::Init();
    UnitRarityData::Load();
}

DateTime PlayClock::SessionStart() const {
    return kFirstDay.AddDays(day_).AddSeconds((kFirstHour + kHoursBetweenSessions * session_) * 3600.0);
}

}  // namespace korvane::sim
