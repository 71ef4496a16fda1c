/*
 * Prints the results of one camp tried over a range of levels, as csv or as a table for reading.
 * Both forms mark the level StopsWinningAt finds, csv in a column and the table in a closing
 * sentence.
 */
#include "korvane_sim/level_sweep.h"

#include <cstdio>

#include "korvane_sim/level_result.h"

namespace korvane::sim {

// Testing the upper bound keeps a few unlucky battles from deciding. 4 wins in 10 have an upper
// bound near 69% and do not count as stopping, while 40 in 100 reach only about 49.8% and do.
std::optional<int> StopsWinningAt(const std::vector<LevelTrial>& trials) {
    for (const LevelTrial& trial : trials)
        if (trial.WinInterval().high < 0.5) return trial.level;
    return std::nullopt;
}

void PrintSweep(const std::vector<LevelTrial>& trials, bool csv) {
    // front and back below need at least one trial.
    if (trials.empty()) return;
    const std::optional<int> stop = StopsWinningAt(trials);
    if (csv) {
        std::printf("level,hard,runs,seed,wins,win_rate,win_low,win_high,mean_s,camp_strength,enemy_strength,"
                    "unfinished,stops_winning\n");
        // Only the first level found gets a 1 in the last column; later ones below the bound get
        // 0. When none was found, the empty optional equals no level.
        for (const LevelTrial& t : trials) {
            const RateInterval interval = t.WinInterval();
            std::printf("%d,%d,%d,%llu,%d,%.1f,%.1f,%.1f,%.2f,%d,%d,%d,%d\n", t.level, IsHardLevel(t.level) ? 1 : 0,
                        t.runs, static_cast<unsigned long long>(t.seed), t.wins, 100.0 * t.WinRate(),
                        100.0 * interval.low, 100.0 * interval.high, t.meanSeconds, t.campStrength, t.enemyStrength,
                        t.unfinished, stop == t.level ? 1 : 0);
        }
        return;
    }
    // The heading takes runs, seed and camp strength from the first trial, so the trials must
    // share them. The seed range is inclusive: seed 5 with 10 runs prints 5..14.
    const LevelTrial& first = trials.front();
    std::printf("levels %d..%d, %d battles each, seeds %llu..%llu, camp strength %d\n", first.level,
                trials.back().level, first.runs, static_cast<unsigned long long>(first.seed),
                static_cast<unsigned long long>(first.seed) + static_cast<unsigned long long>(first.runs - 1),
                first.campStrength);
    std::printf("level  wins   win%%   low%%  high%%  enemy   secs unfinished\n");
    for (const LevelTrial& t : trials) {
        const RateInterval interval = t.WinInterval();
        std::printf("%4d%s %5d %6.1f %6.1f %6.1f %6d %6.1f %10d\n", t.level, IsHardLevel(t.level) ? "*" : " ", t.wins,
                    100.0 * t.WinRate(), 100.0 * interval.low, 100.0 * interval.high, t.enemyStrength, t.meanSeconds,
                    t.unfinished);
    }
    std::printf("\n* a harder level (every tenth); low..high: the win rate's 95%% Wilson interval\n");
    if (stop)
        std::printf("the camp stops winning at level %d (there the win rate's upper bound is below 50%%)\n", *stop);
    else
        std::printf("the camp does not stop winning by level %d (no win rate's upper bound is below 50%%)\n",
                    trials.back().level);
}

}  // namespace korvane::sim
