#include "korvane_sim/level_trial.h"

#include <algorithm>
#include <cstdio>

#include "korvane_sim/camp_text.h"
#include "korvane_sim/headless_game.h"

namespace korvane::sim {

LevelTrial LevelTrial::Run(HeadlessGame& game, const std::vector<UnitGroupInfo*>& camp, int level, int runs,
                           std::uint64_t seed) {
    LevelTrial trial;
    trial.level = level;
    trial.runs = runs;
    trial.seed = seed;
    trial.campStrength = Strength(camp);
    for (int run = 0; run < runs; ++run) {
        const BattleReport battle = game.Fight(camp, level, seed + static_cast<std::uint64_t>(run));
        const BattleOutcome& outcome = battle.outcome;
        if (!outcome.finished) {
            ++trial.unfinished;
            std::fprintf(stderr, "korvane-sim: level %d, seed %llu: the battle had not ended after %.0f s (camp %s)\n",
                         level, static_cast<unsigned long long>(seed) + static_cast<unsigned long long>(run),
                         outcome.seconds, CampText(camp).c_str());
        } else if (outcome.winner == Team::Player) {
            ++trial.wins;
        }
        trial.minSeconds = run == 0 ? outcome.seconds : std::min(trial.minSeconds, outcome.seconds);
        trial.maxSeconds = std::max(trial.maxSeconds, outcome.seconds);
        trial.meanSeconds += outcome.seconds / runs;
        trial.playerLeft += static_cast<double>(outcome.playerLeft) / runs;
        trial.enemyLeft += static_cast<double>(outcome.botLeft) / runs;
        trial.playerSoldiers = outcome.playerUnits;
        trial.enemySoldiers = outcome.botUnits;
        trial.enemyStrength = battle.enemy.strength;
    }
    return trial;
}

void LevelTrial::Print(bool csv) const {
    const double winRate = 100.0 * wins / runs;
    if (csv) {
        std::printf("level,runs,seed,wins,win_rate,mean_s,min_s,max_s,player_soldiers,enemy_soldiers,"
                    "player_left,enemy_left,camp_strength,enemy_strength,unfinished\n");
        std::printf("%d,%d,%llu,%d,%.1f,%.2f,%.2f,%.2f,%d,%d,%.2f,%.2f,%d,%d,%d\n", level, runs,
                    static_cast<unsigned long long>(seed), wins, winRate, meanSeconds, minSeconds, maxSeconds,
                    playerSoldiers, enemySoldiers, playerLeft, enemyLeft, campStrength, enemyStrength, unfinished);
        return;
    }
    std::printf("level %d, %d battles, seeds %llu..%llu\n", level, runs, static_cast<unsigned long long>(seed),
                static_cast<unsigned long long>(seed) + static_cast<unsigned long long>(runs - 1));
    std::printf("win rate        %.1f%% (%d of %d)\n", winRate, wins, runs);
    std::printf("battle seconds  mean %.1f, min %.1f, max %.1f\n", meanSeconds, minSeconds, maxSeconds);
    std::printf("soldiers left   camp %.1f of %d, enemy %.1f of %d\n", playerLeft, playerSoldiers, enemyLeft,
                enemySoldiers);
    std::printf("strength        camp %d, enemy %d\n", campStrength, enemyStrength);
    if (unfinished > 0) std::printf("unfinished      %d (still fighting at the time limit; counted as lost)\n", unfinished);
}

}  // namespace korvane::sim
