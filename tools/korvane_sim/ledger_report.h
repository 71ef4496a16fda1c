#pragma once

#include <vector>

#include "korvane_sim/level_result.h"

namespace korvane::sim {

// Where the players' gold, diamonds and troops came from and went, per band of levels:
// each source and sink's amounts per player who reached the band.
void PrintLedger(const std::vector<LevelResult>& levels, int bandLevels = 20);

}  // namespace korvane::sim
