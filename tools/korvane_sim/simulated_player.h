#pragma once

#include <cstdint>
#include <random>
#include <string_view>

#include "data/enums.h"
#include "korvane_sim/economy_ledger.h"
#include "korvane_sim/home_economy.h"
#include "korvane_sim/play_clock.h"
#include "korvane_sim/play_style.h"

namespace korvane {
struct UnitGroupInfo;
}

namespace korvane::sim {

struct BattleReport;
class HeadlessGame;

// A player of one style through the campaign, on the game's profile (MainModel), which
// holds one player at a time. After each battle they go home: the economy's rewards and
// offers (see HomeEconomy), then packs for the gold, every pair of identical troops merged,
// and the strongest troops deployed, melee in front and shooters behind. Play time runs on
// the player's own clock, in sessions (see PlayClock).
class SimulatedPlayer {
public:
    // lossShare: a what-if for the designers, a share of the level's gold that a lost
    // battle pays on top of the game's consolation (the game pays none).
    SimulatedPlayer(HeadlessGame& game, PlayStyle style, double lossShare, std::uint64_t seed);

    // A new profile's first launch.
    void Start(Ledger& ledger);
    // The battle's pay (the win's bonus while it needs no video, or with one watched), the
    // next level and its features; then home.
    void Win(const BattleReport& battle, Ledger& ledger);
    void Lose(const BattleReport& battle, Ledger& ledger);

    // The sum of 2^level over the troops of camp and barrack, and over the camp alone.
    static int ArmyStrength();
    static int CampStrength();

private:
    void ComeHome(BattleResult lastBattle, Ledger& ledger);
    void VisitHome(BattleResult lastBattle, Ledger& ledger);
    void BuyPacks(Ledger& ledger);
    // A pack of the recruit popup ("COMMON" or "RARE") opened: the troop it gives.
    UnitGroupInfo* OpenPack(std::string_view packType);
    static void Receive(UnitGroupInfo* troop);
    static void MergeEverything();
    static void Deploy();
    static void UnlockFeatures();

    HeadlessGame& game_;
    double lossShare_;
    std::mt19937_64 choices_;
    PlayClock clock_;
    HomeEconomy home_;
    int packsOpened_ = 0;
};

}  // namespace korvane::sim
