#pragma once

#include <optional>
#include <vector>

#include "korvane_sim/level_trial.h"

namespace korvane::sim {

// The first level of a sweep (trials in level order) where the camp is unlikely to win
// even half its battles: the win rate's 95 % upper bound is below 50 %.
std::optional<int> StopsWinningAt(const std::vector<LevelTrial>& trials);

// A row a level, then where the camp stops winning; with csv, that is a column.
void PrintSweep(const std::vector<LevelTrial>& trials, bool csv);

}  // namespace korvane::sim
