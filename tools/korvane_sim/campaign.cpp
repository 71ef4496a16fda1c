/*
 * Plays simulated players through the levels and reports how hard each level was. Play has RunJobs
 * call PlayOnePlayer for the players, then adds the results they return to levels_, which Print
 * and PrintSummary read. PlayOnePlayer fights level after level with the camp in
 * MainModel::campData and passes each battle to the player's Win or Lose along with the level's
 * ledger. Play has to come before Print, or the tables show levels without players.
 */
#include "korvane_sim/campaign.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "data/main_model.h"
#include "korvane_sim/camp_text.h"
#include "korvane_sim/headless_game.h"
#include "korvane_sim/ledger_report.h"
#include "korvane_sim/parallel_jobs.h"
#include "korvane_sim/simulated_player.h"

namespace korvane::sim {
namespace {

// Battle seeds of a player: seed * kSeedsPerPlayer, then one more for every battle, so
// any battle can be fought again alone with --level.
constexpr std::uint64_t kSeedsPerPlayer = 10000;
// A player who loses one level more often in a row than this is counted: a wall too high.
constexpr int kLossesInARowAllowed = 5;

// Sums the counts of several levels before any division, so a level weighs as much as it has
// players. With 10 first-try wins of 20 players and 5 of 5, the rate is 15 of 25, or 60%, not the
// 75% a mean of the two rates would give.
struct Pooled {
    int players = 0;
    int firstTry = 0;
    int withinTwo = 0;

    void Add(const LevelResult& level) {
        players += level.players;
        firstTry += level.firstTryWins;
        withinTwo += level.withinTwoWins;
    }
    double FirstTryPercent() const { return players ? 100.0 * firstTry / players : 0.0; }
    RateInterval FirstTryInterval() const { return WilsonInterval(firstTry, players); }
    double WithinTwoPercent() const { return players ? 100.0 * withinTwo / players : 0.0; }
};

}  // namespace

// Entry i of levels_ is level i; Play relies on this when it looks up where a result belongs.
Campaign::Campaign(HeadlessGame& game, const Settings& settings) : game_(game), settings_(settings) {
    levels_.resize(static_cast<std::size_t>(settings_.levels));
    for (int level = 0; level < settings_.levels; ++level) levels_[static_cast<std::size_t>(level)].level = level;
}

// Adds to what levels_ already holds, so a second call would pile its players on top of the first
// call's. On failure nothing is added.
bool Campaign::Play(int jobs, std::string& error) {
    const auto players = RunJobs<LevelResult>(
        settings_.players, jobs,
        [this](int player) { return PlayOnePlayer(settings_.seed + static_cast<std::uint64_t>(player)); }, error);
    if (!players) return false;
    // In player order, so the sums come out the same on any number of processes.
    for (const std::vector<LevelResult>& reached : *players)
        for (const LevelResult& level : reached) levels_.at(static_cast<std::size_t>(level.level)).Add(level);
    return true;
}

std::vector<LevelResult> Campaign::PlayOnePlayer(std::uint64_t seed) {
    SimulatedPlayer player(game_, settings_.style, settings_.lossShare, seed);
    // The first entry exists before the loop because Start already needs a ledger, that of level
    // 0; the loop appends an entry only from level 1 on.
    std::vector<LevelResult> reached(1);
    player.Start(reached.front().ledger);
    // Seed 3 starts at 30000. Two players' battle seeds stay apart while levels times maxTries is
    // at most 10000: with 30 tries, up to 333 levels.
    std::uint64_t battleSeed = seed * kSeedsPerPlayer;
    for (int level = 0; level < settings_.levels; ++level) {
        if (level > 0) reached.emplace_back();
        LevelResult& result = reached.back();
        result.level = level;
        result.players = 1;
        result.playerStrength += SimulatedPlayer::ArmyStrength();
        result.campStrength += SimulatedPlayer::CampStrength();
        for (int tries = 1;; ++tries) {
            // Taken before the fight, so that the message below names the camp that went into this
            // battle.
            const std::string camp = CampText(MainModel::campData);
            const BattleReport battle = game_.Fight(MainModel::campData, result.level, battleSeed);
            const BattleOutcome& outcome = battle.outcome;
            ++result.battles;
            result.battleSeconds += outcome.seconds;
            // Counted a second time here because the ledger's play time covers more than battles;
            // the summary prints the two separately, as battle minutes and as hours played.
            result.ledger.playSeconds += outcome.seconds;
            // Overwritten, not summed: the value of the last battle at this level stays.
            result.enemyStrength = battle.enemy.strength;
            if (!outcome.finished) {
                ++result.unfinished;
                std::fprintf(stderr, "korvane-sim: level %d, player seed %llu, try %d: the battle had not ended after "
                                     "%.0f s; again with: korvane-sim --level %d --camp \"%s\" --seed %llu --runs 1\n",
                             result.level, static_cast<unsigned long long>(seed), tries, outcome.seconds, result.level,
                             camp.c_str(), static_cast<unsigned long long>(battleSeed));
            }
            // Moves on only after the message has printed the seed of this battle, and before the
            // next try, so a retry is fought with a new seed.
            ++battleSeed;
            // A battle that did not end counts as lost, whatever its winner field says.
            const bool won = outcome.finished && outcome.winner == Team::Player;
            // Every earlier try at this level was a loss: a win on try 3 means 2 losses in a row,
            // a loss on try 3 means 3.
            const int losses = won ? tries - 1 : tries;
            result.mostLossesInARow = std::max(result.mostLossesInARow, losses);
            if (won) {
                player.Win(battle, result.ledger);
                ++result.wins;
                if (tries == 1) ++result.firstTryWins;
                if (tries <= 2) ++result.withinTwoWins;
                break;
            }
            player.Lose(battle, result.ledger);
            // Tested after Lose, so the last lost battle is booked too before the player stops.
            if (tries == settings_.maxTries) {
                ++result.stopped;
                break;
            }
        }
        // Adds at most one per player and level. A win on try 6 comes after 5 losses and does not
        // count; a win on try 7 does.
        if (result.mostLossesInARow > kLossesInARowAllowed) ++result.overFiveLosses;
        // A stopped player returns no entries for later levels, so those levels count fewer
        // players.
        if (result.stopped) break;
    }
    return reached;
}

// The csv form gives rates as they come, while the table multiplies them by 100. Both need their
// column names kept in step with the order of the printf arguments.
void Campaign::Print(bool csv) const {
    if (csv) {
        std::printf("level,hard,players,first_try_rate,first_try_low,first_try_high,within_two_rate,mean_tries,"
                    "mean_battle_s,player_strength,camp_strength,enemy_strength,stopped,unfinished,"
                    "most_losses_in_a_row,over_five_losses\n");
        for (const LevelResult& l : levels_) {
            const RateInterval firstTry = l.FirstTryInterval();
            std::printf("%d,%d,%d,%.3f,%.3f,%.3f,%.3f,%.2f,%.2f,%.1f,%.1f,%d,%d,%d,%d,%d\n", l.level,
                        IsHardLevel(l.level) ? 1 : 0, l.players, l.FirstTryRate(), firstTry.low, firstTry.high,
                        l.WithinTwoRate(), l.MeanTries(), l.MeanSeconds(), l.MeanPlayerStrength(), l.MeanCampStrength(),
                        l.enemyStrength, l.stopped, l.unfinished, l.mostLossesInARow,
                        l.overFiveLosses);
        }
        return;
    }
    std::printf("level players first%%   low  high  two%%  tries  secs   army   camp  enemy stopped unfinished\n");
    for (const LevelResult& l : levels_) {
        const RateInterval firstTry = l.FirstTryInterval();
        std::printf("%4d%s %7d %6.1f %5.1f %5.1f %5.1f %6.2f %5.1f %6.0f %6.0f %6d %7d %10d\n", l.level,
                    IsHardLevel(l.level) ? "*" : " ", l.players, 100.0 * l.FirstTryRate(), 100.0 * firstTry.low,
                    100.0 * firstTry.high, 100.0 * l.WithinTwoRate(), l.MeanTries(), l.MeanSeconds(),
                    l.MeanPlayerStrength(), l.MeanCampStrength(), l.enemyStrength, l.stopped, l.unfinished);
    }
    PrintSummary();
}

void Campaign::PrintSummary() const {
    Pooled normal, hard;
    int battles = 0, stopped = 0, unfinished = 0, overFive = 0, mostLosses = 0, mostLossesLevel = 0, videos = 0;
    double seconds = 0.0, playSeconds = 0.0;
    std::string hardRates;
    for (const LevelResult& l : levels_) {
        overFive += l.overFiveLosses;
        videos += l.ledger.videos;
        playSeconds += l.ledger.playSeconds;
        // The strict > names the lowest level when several share the highest count.
        if (l.mostLossesInARow > mostLosses) {
            mostLosses = l.mostLossesInARow;
            mostLossesLevel = l.level;
        }
        (IsHardLevel(l.level) ? hard : normal).Add(l);
        battles += l.battles;
        stopped += l.stopped;
        unfinished += l.unfinished;
        seconds += l.battleSeconds;
        // Levels no player reached are left out of the list. Adding 0.5 before the cut to int
        // rounds: 45.6 becomes 46.1, then 46.
        if (IsHardLevel(l.level) && l.players > 0)
            hardRates += (hardRates.empty() ? "" : ", ") + std::to_string(l.level) + ": " +
                         std::to_string(static_cast<int>(100.0 * l.FirstTryRate() + 0.5)) + "%";
    }
    std::printf("\n* a harder level (every tenth); low..high: the first-try rate's 95%% Wilson interval\n");
    // Battles and battle minutes are totals over all players; hours and videos are divided by the
    // number of players, including those who stopped early.
    std::printf("%d %s players from seed %llu, %d battles, %.0f battle minutes; a player played %.1f hours and "
                "watched %.0f videos\n",
                settings_.players, std::string(NameOf(settings_.style)).c_str(),
                static_cast<unsigned long long>(settings_.seed), battles, seconds / 60.0,
                playSeconds / 3600.0 / settings_.players, static_cast<double>(videos) / settings_.players);
    if (settings_.lossShare > 0.0)
        std::printf("what-if: a lost battle also paid %.0f%% of the level's gold\n", 100.0 * settings_.lossShare);
    for (const auto& [name, pooled] : {std::pair{"normal levels", &normal}, std::pair{"hard levels", &hard}}) {
        const RateInterval firstTry = pooled->FirstTryInterval();
        std::printf("%-14s first try %.1f%% (%.1f..%.1f), within two tries %.1f%%\n", name,
                    pooled->FirstTryPercent(), 100.0 * firstTry.low, 100.0 * firstTry.high, pooled->WithinTwoPercent());
    }
    if (!hardRates.empty()) std::printf("hard levels, first try: %s\n", hardRates.c_str());
    std::printf("most losses in a row at one level: %d (level %d); a level lost more than %d times in a row: %d "
                "times\n",
                mostLosses, mostLossesLevel, kLossesInARowAllowed, overFive);
    std::printf("players stopped after %d lost tries: %d; unfinished battles: %d\n", settings_.maxTries, stopped,
                unfinished);
    PrintLedger(levels_);
}

}  // namespace korvane::sim
