/*
 * Fights one camp many times over a range of levels and sums up each level. Fight spreads the
 * battles over jobs, joins their reports into one list and cuts it into equal slices, one per
 * level. FromBattles turns a slice into win counts, times and averages, which Print writes as csv
 * or text.
 */
#include "korvane_sim/level_trial.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "data/main_model.h"
#include "korvane_sim/camp_text.h"
#include "korvane_sim/headless_game.h"
#include "korvane_sim/parallel_jobs.h"

namespace korvane::sim {

// runs must be positive, since battles are mapped to levels by dividing by it. Returns nothing,
// with the reason in error, when there are too many battles or the jobs fail.
std::optional<std::vector<LevelTrial>> LevelTrial::Fight(HeadlessGame& game, const std::vector<UnitGroupInfo*>& camp,
                                                         int firstLevel, int lastLevel, int runs, std::uint64_t seed,
                                                         int jobs, std::string& error) {
    // One job a battle, level by level: battle i is level firstLevel + i / runs with seed
    // seed + i % runs.
    const int levels = lastLevel - firstLevel + 1;
    // Multiplied as long long because the product can overflow int: 50000 levels of 50000 battles
    // make 2.5 billion. Past this check, levels * runs and i * runs fit in an int.
    if (static_cast<long long>(levels) * runs > std::numeric_limits<int>::max()) {
        error = std::to_string(levels) + " levels of " + std::to_string(runs) + " battles are too many battles";
        return std::nullopt;
    }
    const auto fought = RunJobs<BattleReport>(
        levels * runs, jobs,
        [&](int battle) {
            // With firstLevel 10 and 5 runs, battle 12 is level 12 with seed + 2. Every level gets
            // the same set of seeds.
            const int level = firstLevel + battle / runs;
            const std::uint64_t battleSeed = seed + static_cast<std::uint64_t>(battle % runs);
            // Each battle as a first try: the level's key is on one of the enemy's soldiers.
            MainModel::ResetPickUpKey();
            const BattleReport report = game.Fight(camp, level, battleSeed);
            // Reported on stderr to keep the csv on stdout intact. The battle stays in the results
            // and is counted as unfinished.
            if (!report.outcome.finished)
                std::fprintf(stderr, "korvane-sim: level %d, seed %llu: the battle had not ended after %.0f s (camp %s)\n",
                             level, static_cast<unsigned long long>(battleSeed), report.outcome.seconds,
                             CampText(camp).c_str());
            return std::vector<BattleReport>{report};
        },
        error);
    if (!fought) return std::nullopt;
    std::vector<BattleReport> battles;
    // The slices below depend on the jobs being joined in battle order: with 5 runs, the third
    // level takes reports 10 to 14.
    for (const std::vector<BattleReport>& job : *fought) battles.insert(battles.end(), job.begin(), job.end());
    std::vector<LevelTrial> trials;
    for (int i = 0; i < levels; ++i)
        trials.push_back(FromBattles(firstLevel + i, seed, Strength(camp),
                                     std::span(battles).subspan(static_cast<std::size_t>(i * runs),
                                                                static_cast<std::size_t>(runs))));
    return trials;
}

// An empty span gives a trial with zero runs; the loop that divides by runs is then never entered.
LevelTrial LevelTrial::FromBattles(int level, std::uint64_t seed, int campStrength,
                                   std::span<const BattleReport> battles) {
    LevelTrial trial;
    trial.level = level;
    trial.runs = static_cast<int>(battles.size());
    trial.seed = seed;
    trial.campStrength = campStrength;
    for (std::size_t run = 0; run < battles.size(); ++run) {
        const BattleReport& battle = battles[run];
        const BattleOutcome& outcome = battle.outcome;
        // Tested before the winner, so a battle cut off by the time limit can never count as a
        // win.
        if (!outcome.finished)
            ++trial.unfinished;
        else if (outcome.winner == Team::Player)
            ++trial.wins;
        // The minimum starts from the first battle, because no battle could get below a start of
        // zero.
        trial.minSeconds = run == 0 ? outcome.seconds : std::min(trial.minSeconds, outcome.seconds);
        trial.maxSeconds = std::max(trial.maxSeconds, outcome.seconds);
        // Means are built up as shares: battles of 10 and 20 seconds add 5 and 10, giving 15. The
        // soldier counts below are cast first, as integer division would lose the fraction.
        trial.meanSeconds += outcome.seconds / trial.runs;
        trial.playerLeft += static_cast<double>(outcome.playerLeft) / trial.runs;
        trial.enemyLeft += static_cast<double>(outcome.botLeft) / trial.runs;
        // Army sizes and enemy strength are not averaged; the last battle's values stand, which
        // fits battles that share one camp and one level.
        trial.playerSoldiers = outcome.playerUnits;
        trial.enemySoldiers = outcome.botUnits;
        trial.enemyStrength = battle.enemy.strength;
    }
    return trial;
}

// Losses have no figure of their own: they are runs minus wins, with the unfinished battles among
// them.
void LevelTrial::Print(bool csv) const {
    const double winRate = 100.0 * WinRate();
    const RateInterval interval = WinInterval();
    if (csv) {
        std::printf("level,runs,seed,wins,win_rate,win_low,win_high,mean_s,min_s,max_s,player_soldiers,enemy_soldiers,"
                    "player_left,enemy_left,camp_strength,enemy_strength,unfinished\n");
        std::printf("%d,%d,%llu,%d,%.1f,%.1f,%.1f,%.2f,%.2f,%.2f,%d,%d,%.2f,%.2f,%d,%d,%d\n", level, runs,
                    static_cast<unsigned long long>(seed), wins, winRate, 100.0 * interval.low, 100.0 * interval.high,
                    meanSeconds, minSeconds, maxSeconds, playerSoldiers, enemySoldiers, playerLeft, enemyLeft,
                    campStrength, enemyStrength, unfinished);
        return;
    }
    std::printf("level %d, %d battles, seeds %llu..%llu\n", level, runs, static_cast<unsigned long long>(seed),
                static_cast<unsigned long long>(seed) + static_cast<unsigned long long>(runs - 1));
    std::printf("win rate        %.1f%% (%d of %d), 95%% interval %.1f%%..%.1f%%\n", winRate, wins, runs,
                100.0 * interval.low, 100.0 * interval.high);
    std::printf("battle seconds  mean %.1f, min %.1f, max %.1f\n", meanSeconds, minSeconds, maxSeconds);
    std::printf("soldiers left   camp %.1f of %d, enemy %.1f of %d\n", playerLeft, playerSoldiers, enemyLeft,
                enemySoldiers);
    std::printf("strength        camp %d, enemy %d\n", campStrength, enemyStrength);
    // The text form mentions unfinished battles only when there are some, while the csv row always
    // has the column.
    if (unfinished > 0) std::printf("unfinished      %d (still fighting at the time limit; counted as lost)\n", unfinished);
}

}  // namespace korvane::sim
