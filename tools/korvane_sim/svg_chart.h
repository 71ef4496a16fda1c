#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "korvane_sim/level_result.h"
#include "korvane_sim/level_trial.h"

namespace korvane::sim {

// Line charts per level: a win rate with its 95 % interval shaded around it (left axis)
// and the player's and the enemy's army strength (right axis, logarithmic).
//
// The campaign's: first-try and within-two-tries win rates, player and enemy strength.
std::string CampaignChart(const std::vector<LevelResult>& levels);
// A sweep's: the camp's win rate, camp and enemy strength, and where it stops winning.
std::string SweepChart(const std::vector<LevelTrial>& trials);
// False, with the reason in error, when the file cannot be written.
bool WriteChart(const std::string& svg, const std::filesystem::path& file, std::string& error);

}  // namespace korvane::sim
