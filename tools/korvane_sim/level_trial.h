#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "korvane_sim/wilson_interval.h"

namespace korvane {
struct UnitGroupInfo;
}

namespace korvane::sim {

class HeadlessGame;
struct BattleReport;

// One camp against one level's army, fought several times with consecutive seeds.
struct LevelTrial {
    int level = 0;
    int runs = 0;
    std::uint64_t seed = 0;
    int wins = 0;
    int unfinished = 0;  // battles still going at the time limit (counted as lost)
    double meanSeconds = 0.0;
    double minSeconds = 0.0;
    double maxSeconds = 0.0;
    int playerSoldiers = 0;  // at the start
    int enemySoldiers = 0;
    double playerLeft = 0.0;  // mean soldiers standing at the end
    double enemyLeft = 0.0;
    int campStrength = 0;
    int enemyStrength = 0;

    // The camp against every level from firstLevel to lastLevel, runs battles each with
    // seeds seed, seed + 1, ..., all the battles shared out over `jobs` processes. Empty,
    // with the reason in error, when a worker process failed.
    static std::optional<std::vector<LevelTrial>> Fight(HeadlessGame& game, const std::vector<UnitGroupInfo*>& camp,
                                                        int firstLevel, int lastLevel, int runs, std::uint64_t seed,
                                                        int jobs, std::string& error);
    // The battles of one level, fought with seeds seed, seed + 1, ... in that order.
    static LevelTrial FromBattles(int level, std::uint64_t seed, int campStrength,
                                  std::span<const BattleReport> battles);

    double WinRate() const { return runs ? static_cast<double>(wins) / runs : 0.0; }
    RateInterval WinInterval() const { return WilsonInterval(wins, runs); }
    void Print(bool csv) const;
};

}  // namespace korvane::sim
