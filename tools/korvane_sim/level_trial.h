#pragma once

#include <cstdint>
#include <vector>

namespace korvane {
struct UnitGroupInfo;
}

namespace korvane::sim {

class HeadlessGame;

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

    static LevelTrial Run(HeadlessGame& game, const std::vector<UnitGroupInfo*>& camp, int level, int runs,
                          std::uint64_t seed);
    void Print(bool csv) const;
};

}  // namespace korvane::sim
