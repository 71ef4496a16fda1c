#include "korvane_sim/level_sweep.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace korvane::sim {
namespace {

// Wins of runs at levels 40, 41, ...
std::vector<LevelTrial> Sweep(const std::vector<std::pair<int, int>>& winsOfRuns) {
    std::vector<LevelTrial> trials;
    for (const auto& [wins, runs] : winsOfRuns) {
        LevelTrial trial;
        trial.level = 40 + static_cast<int>(trials.size());
        trial.wins = wins;
        trial.runs = runs;
        trials.push_back(trial);
    }
    return trials;
}

struct Case {
    const char* what;
    std::vector<std::pair<int, int>> winsOfRuns;
    std::optional<int> stop;
};

TEST(LevelSweep, StopsWinningWhereTheUpperBoundFallsBelowHalf) {
    const Case cases[] = {
        // 2 of 10 is a rate of 20 %, but up to 51 % is still likely; 1 of 10 reaches 40 %.
        {"the bound, not the rate", {{10, 10}, {2, 10}, {1, 10}}, 42},
        // 0 of 3 still allows 56 %; 0 of 4 at most 49 %.
        {"few battles say little", {{0, 2}, {0, 3}, {0, 4}}, 42},
        {"the first such level, though a later one is won", {{9, 10}, {0, 10}, {10, 10}}, 41},
        {"never below", {{10, 10}, {5, 10}, {2, 10}}, std::nullopt},
        {"no levels", {}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(StopsWinningAt(Sweep(c.winsOfRuns)), c.stop);
    }
}

}  // namespace
}  // namespace korvane::sim
