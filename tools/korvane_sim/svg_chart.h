#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "korvane_sim/level_result.h"

namespace korvane::sim {

// A line chart of a campaign per level: first-try and within-two-tries win rates (left
// axis) and the player's and the enemy's army strength (right axis, logarithmic).
std::string CampaignChart(const std::vector<LevelResult>& levels);
// False, with the reason in error, when the file cannot be written.
bool WriteCampaignChart(const std::vector<LevelResult>& levels, const std::filesystem::path& file, std::string& error);

}  // namespace korvane::sim
