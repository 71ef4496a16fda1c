#pragma once

namespace korvane::sim {

// The harder level of every ten (9, 19, 29, ...), as tools/gen_levels.py writes the table.
inline bool IsHardLevel(int level) { return level % 10 == 9; }

// What the simulated players did at one level of the campaign.
struct LevelResult {
    int level = 0;
    int players = 0;  // players who fought it
    int firstTryWins = 0;
    int withinTwoWins = 0;
    int wins = 0;
    int stopped = 0;  // players who lost it as often as they were allowed to
    int battles = 0;
    int unfinished = 0;  // battles still going at the time limit (counted as lost)
    double battleSeconds = 0.0;     // summed over the battles
    double playerStrength = 0.0;    // camp and barrack, summed over the players before their first try
    double campStrength = 0.0;      // the deployed camp alone, likewise
    int enemyStrength = 0;

    double FirstTryRate() const { return players ? static_cast<double>(firstTryWins) / players : 0.0; }
    double WithinTwoRate() const { return players ? static_cast<double>(withinTwoWins) / players : 0.0; }
    double MeanTries() const { return players ? static_cast<double>(battles) / players : 0.0; }
    double MeanSeconds() const { return battles ? battleSeconds / battles : 0.0; }
    double MeanPlayerStrength() const { return players ? playerStrength / players : 0.0; }
    double MeanCampStrength() const { return players ? campStrength / players : 0.0; }
};

}  // namespace korvane::sim
