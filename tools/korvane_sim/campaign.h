#pragma once

#include <cstdint>
#include <vector>

#include "korvane_sim/level_result.h"

namespace korvane::sim {

class HeadlessGame;

// Simulated players, each from a new profile, through the first levels of the table: a
// lost level is fought again until it is won or lost maxTries times (then the player
// stops there).
class Campaign {
public:
    struct Settings {
        int players = 20;
        int levels = 0;
        int maxTries = 30;
        bool bonus = false;
        double lossShare = 0.0;
        std::uint64_t seed = 1;
    };

    Campaign(HeadlessGame& game, const Settings& settings);

    void Play();
    const std::vector<LevelResult>& Levels() const { return levels_; }
    // The table of levels and, unless csv, a summary.
    void Print(bool csv) const;

private:
    void PlayOnePlayer(std::uint64_t seed);
    void PrintSummary() const;

    HeadlessGame& game_;
    Settings settings_;
    std::vector<LevelResult> levels_;
};

}  // namespace korvane::sim
