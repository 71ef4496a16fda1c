#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "battle/battle_runner.h"
#include "engine/content.h"
#include "engine/preference_store.h"

namespace korvane {
struct UnitGroupInfo;
}

namespace korvane::sim {

// The level army a battle was fought against, as the battle scene read it.
struct EnemyArmy {
    int gold = 0;
    int diamond = 0;
    int nXGold = 1;
    int strength = 0;  // Formation::CountSum: the sum of 2^level over its troops
};

struct BattleReport {
    BattleOutcome outcome;
    EnemyArmy enemy;
};

// The game without a screen: the content's level table and unit table loaded, and the
// profile (MainModel) on an in-memory store. Every battle gets a world of its own, so a
// battle depends only on the camp, the level, the seed and the profile, not on the
// battles fought before it.
//
// The profile, the shared random source, the preference store and the unlock lists are
// process-wide, so two battles cannot run on threads of one process; batches run in
// worker processes forked after the content is loaded (see parallel_jobs.h).
class HeadlessGame {
public:
    explicit HeadlessGame(const std::filesystem::path& contentDir);
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    int LevelCount() const;
    bool HasUnitTable() const;
    const Content& GameContent() const { return content_; }
    // Puts a new player's profile into the model.
    void NewProfile();
    // Seeds the shared random source, then fights. The level's key is on one of the enemy's
    // soldiers unless the player picked it up in a lost try (MainModel::isPickUpKey).
    BattleReport Fight(const std::vector<UnitGroupInfo*>& camp, int level, std::uint64_t seed);

private:
    PreferenceStore store_;
    Content content_;
};

}  // namespace korvane::sim
