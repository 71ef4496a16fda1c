#include "korvane_sim/simulated_player.h"

#include <gtest/gtest.h>

#include "data/main_model.h"
#include "korvane_sim/headless_game.h"

namespace korvane::sim {
namespace {

HeadlessGame& Game() {
    static HeadlessGame game(KORVANE_TEST_SOURCE_DIR "/content");
    return game;
}

// A won battle of a normal level: 500 gold, six enemy soldiers, a x4 bonus.
BattleReport WonBattle() {
    BattleReport battle;
    battle.outcome.finished = true;
    battle.outcome.winner = Team::Player;
    battle.outcome.botUnits = 6;
    battle.enemy.gold = 500;
    battle.enemy.nXGold = 4;
    return battle;
}

Ledger Play(PlayStyle style, int wins) {
    SimulatedPlayer player(Game(), style, 0.0, 7);
    Ledger ledger;
    player.Start(ledger);
    for (int i = 0; i < wins; ++i) player.Win(WonBattle(), ledger);
    return ledger;
}

constexpr int kFreeBonusesADay = 11;
constexpr int kWinGold = 500 + 10 * 6;

TEST(SimulatedPlayer, TheBonusNeedsAVideoAfterTheDaysFirstWins) {
    // Twelve wins fit in the first session of the first day.
    const Ledger neverVideo = Play(PlayStyle::NeverVideo, kFreeBonusesADay + 1);
    EXPECT_EQ(neverVideo.income[static_cast<std::size_t>(Source::WinBonus)].times, kFreeBonusesADay);
    EXPECT_EQ(neverVideo.income[static_cast<std::size_t>(Source::WinBonus)].gold, kFreeBonusesADay * kWinGold * 3);
    EXPECT_EQ(neverVideo.videos, 0);

    const Ledger thorough = Play(PlayStyle::Thorough, kFreeBonusesADay + 1);
    EXPECT_EQ(thorough.income[static_cast<std::size_t>(Source::WinBonus)].times, kFreeBonusesADay + 1);
    EXPECT_GT(thorough.videos, 0);
}

TEST(SimulatedPlayer, DailyRewardsComeOnceADay) {
    // Enough wins for several sessions and days; the daily reward opens at level 4, the VIP
    // diamonds with the missions at level 11.
    const Ledger ledger = Play(PlayStyle::NeverVideo, 60);
    const Flow& daily = ledger.income[static_cast<std::size_t>(Source::DailyReward)];
    const Flow& vip = ledger.income[static_cast<std::size_t>(Source::VipReward)];
    ASSERT_GE(daily.times, 2);
    EXPECT_EQ(daily.times % 7, MainModel::attendanceDay);
    EXPECT_TRUE(MainModel::checkedIn);
    EXPECT_GE(vip.times, 1);
    EXPECT_LE(vip.times, daily.times);
    EXPECT_EQ(vip.diamonds, 200.0 * vip.times);
}

TEST(SimulatedPlayer, SpendingIsBookedWithWhatItBought) {
    const Ledger ledger = Play(PlayStyle::Typical, 30);
    const Flow& packs = ledger.spending[static_cast<std::size_t>(Sink::CommonPack)];
    ASSERT_GT(packs.times, 0);
    EXPECT_EQ(packs.gold, 2000.0 * packs.times);
    EXPECT_EQ(packs.troops, 2.0 * packs.times);  // a level-1 troop each
    EXPECT_GE(MainModel::totalGold, 0);
    EXPECT_GE(MainModel::totalDiamond, 0);
}

}  // namespace
}  // namespace korvane::sim
