#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "korvane_sim/level_result.h"
#include "korvane_sim/play_style.h"

namespace korvane::sim {

class HeadlessGame;

// Simulated players of one style, each from a new profile, through the first levels of
// the table: a lost level is fought again until it is won or lost maxTries times (then the
// player stops there). A player's battles depend only on its seed, so players can be played in
// any order and on any process.
class Campaign {
public:
    struct Settings {
        int players = 20;
        int levels = 0;
        int maxTries = 30;
        PlayStyle style = PlayStyle::Typical;
        double lossShare = 0.0;
        std::uint64_t seed = 1;
    };

    Campaign(HeadlessGame& game, const Settings& settings);

    // Plays every player, on `jobs` processes; false, with the reason in error, when a
    // worker process failed.
    bool Play(int jobs, std::string& error);
    const std::vector<LevelResult>& Levels() const { return levels_; }
    // The table of levels and, unless csv, a summary.
    void Print(bool csv) const;

private:
    // What the player did at each level it reached, in level order.
    std::vector<LevelResult> PlayOnePlayer(std::uint64_t seed);
    void PrintSummary() const;

    HeadlessGame& game_;
    Settings settings_;
    std::vector<LevelResult> levels_;
};

}  // namespace korvane::sim
