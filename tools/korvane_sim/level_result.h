#pragma once

#include <algorithm>

#include "korvane_sim/economy_ledger.h"
#include "korvane_sim/wilson_interval.h"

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
    int mostLossesInARow = 0;  // the most battles a player lost here before winning (or stopping)
    int overFiveLosses = 0;    // players who lost it more than five times in a row
    Ledger ledger;             // the players' income and spending while at this level

    // Adds what more players did at this level.
    void Add(const LevelResult& more) {
        players += more.players;
        firstTryWins += more.firstTryWins;
        withinTwoWins += more.withinTwoWins;
        wins += more.wins;
        stopped += more.stopped;
        battles += more.battles;
        unfinished += more.unfinished;
        battleSeconds += more.battleSeconds;
        playerStrength += more.playerStrength;
        campStrength += more.campStrength;
        if (more.battles > 0) enemyStrength = more.enemyStrength;
        mostLossesInARow = std::max(mostLossesInARow, more.mostLossesInARow);
        overFiveLosses += more.overFiveLosses;
        ledger.Add(more.ledger);
    }

    double FirstTryRate() const { return players ? static_cast<double>(firstTryWins) / players : 0.0; }
    RateInterval FirstTryInterval() const { return WilsonInterval(firstTryWins, players); }
    double WithinTwoRate() const { return players ? static_cast<double>(withinTwoWins) / players : 0.0; }
    double MeanTries() const { return players ? static_cast<double>(battles) / players : 0.0; }
    double MeanSeconds() const { return battles ? battleSeconds / battles : 0.0; }
    double MeanPlayerStrength() const { return players ? playerStrength / players : 0.0; }
    double MeanCampStrength() const { return players ? campStrength / players : 0.0; }
};

}  // namespace korvane::sim
