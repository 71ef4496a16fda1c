#pragma once

namespace korvane {
struct UnitGroupInfo;
}

namespace korvane::sim {

struct BattleReport;

// A player who keeps it simple: every gold piece goes into common troop packs, every pair
// of identical troops is merged, and the strongest troops are deployed, melee in front and
// shooters behind. Works on the game's profile (MainModel), which holds one player at a
// time; start it on a new profile.
class SimulatedPlayer {
public:
    // lossShare: a what-if for the designers, a share of the level's gold that a lost
    // battle pays on top of the game's consolation (the game pays none).
    SimulatedPlayer(bool takesBonus, double lossShare) : takesBonus_(takesBonus), lossShare_(lossShare) {}

    // The win's gold and diamonds, then the next level, its troop classes and features.
    void Win(const BattleReport& battle);
    // The consolation gold of a lost battle.
    void Lose(const BattleReport& battle);
    // Between battles: packs for all the gold, merges, deployment.
    void Prepare();
    // The sum of 2^level over the troops of camp and barrack, and over the camp alone.
    static int ArmyStrength();
    static int CampStrength();

private:
    UnitGroupInfo* OpenCommonPack();
    static void Receive(UnitGroupInfo* troop);
    static void MergeEverything();
    static void Deploy();
    static void UnlockFeature();

    bool takesBonus_;
    double lossShare_;
    int packsOpened_ = 0;
};

}  // namespace korvane::sim
