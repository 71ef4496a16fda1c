/*
 * Checks how a unit picks its target: the nearest with a free place, the front-most of its own
 * row, the furthest back, or random ones in front of its face. The static searches get hand-made
 * candidate lists, while the others read the units spawned on the field. The battle tests then
 * follow the attacker counts, which rise when a unit takes a target and limit how many melee and
 * ranged attackers later searches send there.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "battle/battle_field.h"
#include "battle/game_controller.h"
#include "battle/unit.h"
#include "battle_fixture.h"
#include "engine/random.h"

namespace korvane::testing {
namespace {

using nlohmann::json;

class TargetChoiceTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        melee = Soldier(UnitClass::SwordMan);
        ranged = Soldier(UnitClass::Archer);
        ninja = Soldier(UnitClass::Ninja);
        dummy = Soldier(UnitClass::SwordMan, {{"attackNames", json::array()}, {"speed", 0}});
    }

    std::string melee, ranged, ninja, dummy;
};

// An enemy to choose from, with its attacker counts set by hand instead of by real attackers. At
// level 1 one attacker of a kind fills the places for that kind; at level 2 one melee attacker
// still leaves room.
struct Candidate {
    Vec2 at;
    int meleeCount = 0;
    int rangeCount = 0;
    int level = 1;
};

struct NearestCase {
    const char* name;
    bool rangedSearcher;
    std::vector<Candidate> candidates;
    // Index into candidates, whose order matters because the first one is the starting choice.
    int expected;
};

// The first candidate is taken without a look at its places, and each later one replaces it if it
// is strictly nearer and has room. In the last case the choice starts at distance 6, skips the
// full one at 2, moves to 4, then to 3, and stays there since 5 is farther: index 3.
TEST_F(TargetChoiceTest, NearestUnitTakesTheFirstCandidateUnlessAStrictlyNearerOneHasPlacesOfTheSearchersKind) {
    const std::vector<NearestCase> cases = {
        {"a nearer one wins", false, {{{5, 0}}, {{3, 0}}}, 1},
        {"an equally near one does not", false, {{{3, 0}}, {{0, 3}}}, 0},
        {"a full first one is kept over a farther free one", false, {{{3, 0}, 1}, {{5, 0}}}, 0},
        {"a full first one gives way to a nearer free one", false, {{{5, 0}, 1}, {{3, 0}}}, 1},
        {"a nearer one full of melee attackers is passed over", false, {{{5, 0}}, {{3, 0}, 1}}, 0},
        {"melee attackers do not fill it for a ranged searcher", true, {{{5, 0}}, {{3, 0}, 1}}, 1},
        {"a nearer one full of ranged attackers is passed over", true, {{{5, 0}}, {{3, 0}, 0, 1}}, 0},
        {"ranged attackers do not fill it for a melee searcher", false, {{{5, 0}}, {{3, 0}, 0, 1}}, 1},
        {"a higher level has more places", false, {{{5, 0}}, {{3, 0}, 1, 0, 2}}, 1},
        {"the nearest free one of several", false, {{{6, 0}}, {{2, 0}, 1}, {{4, 0}}, {{3, 0}}, {{5, 0}}}, 3},
    };
    for (const NearestCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Units of earlier cases are still around, but the search looks at nothing except the list
        // it is given.
        const Unit& searcher = Spawn(c.rangedSearcher ? ranged : melee, Team::Player, {0, 0});
        std::vector<Unit*> candidates;
        for (const Candidate& candidate : c.candidates) {
            Unit& unit = Spawn(dummy, Team::Bot, candidate.at, {.level = candidate.level});
            unit.enemyMeleeCount = candidate.meleeCount;
            unit.enemyRangeCount = candidate.rangeCount;
            candidates.push_back(&unit);
        }
        EXPECT_EQ(BattleField::FindNearestUnit(searcher, candidates), candidates[static_cast<std::size_t>(c.expected)]);
    }
    // With no candidates there is no first one to fall back on, so the result is null.
    EXPECT_EQ(BattleField::FindNearestUnit(Spawn(melee, Team::Player, {0, 0}), {}), nullptr);
}

TEST_F(TargetChoiceTest, SameRowSearchTakesTheFrontMostEnemyOfTheRow) {
    // From the searcher at (-1, 0) this one is about 4.24 away and the one at (3, 0) just 4, yet
    // it wins because its x of 2 is the smaller.
    Unit& rowFrontFar = Spawn(dummy, Team::Bot, {2, 3}, {.row = 0});
    Spawn(dummy, Team::Bot, {3, 0}, {.row = 0});
    Unit& otherRow = Spawn(dummy, Team::Bot, {1, -0.5f}, {.row = 1});
    Spawn(dummy, Team::Player, {-4, 0}, {.row = 0});
    Unit& playerFront = Spawn(dummy, Team::Player, {-2, 2}, {.row = 0});
    // This search has to come before the Player searchers below are spawned: at x = -1 in row 0
    // they would stand in front of the expected unit at x = -2.
    EXPECT_EQ(field->FindNearestUnitSameRow(Spawn(melee, Team::Bot, {5, 0}, {.row = 0})), &playerFront);

    // Front-most is the smallest |x|, not the smallest distance.
    EXPECT_EQ(field->FindNearestUnitSameRow(Spawn(melee, Team::Player, {-1, 0}, {.row = 0})), &rowFrontFar);
    EXPECT_EQ(field->FindNearestUnitSameRow(Spawn(melee, Team::Player, {-1, 0}, {.row = 1})), &otherRow);
    // Row 2 holds no enemy, and the search does not turn to another row.
    EXPECT_EQ(field->FindNearestUnitSameRow(Spawn(melee, Team::Player, {-1, 0}, {.row = 2})), nullptr);
}

// The first search of a melee unit keeps to its row, so the SwordMan passes over a nearer enemy in
// row 1. Once its target is dead it takes that enemy, although a living one is left in row 0.
TEST_F(TargetChoiceTest, MeleeTakesItsRowFirstAndTheNearestLaterWhileRangedAlwaysTakesTheNearest) {
    Unit& rowFront = Spawn(dummy, Team::Bot, {2, 3}, {.row = 0});
    Unit& nearest = Spawn(dummy, Team::Bot, {1, -0.5f}, {.row = 1});
    Spawn(dummy, Team::Bot, {4, 0}, {.row = 0});
    Unit& swordMan = Spawn(melee, Team::Player, {-1, 0}, {.row = 0});
    Unit& archer = Spawn(ranged, Team::Player, {-1, -0.5f}, {.row = 0});
    GameController::StartBattle();

    EXPECT_EQ(swordMan.Target(), &rowFront);
    EXPECT_EQ(archer.Target(), &nearest);
    // Taking a target adds one to the count of the attacker's own kind and leaves the other kind
    // alone.
    EXPECT_EQ(rowFront.enemyMeleeCount, 1);
    EXPECT_EQ(rowFront.enemyRangeCount, 0);
    EXPECT_EQ(nearest.enemyRangeCount, 1);
    EXPECT_EQ(nearest.enemyMeleeCount, 0);

    rowFront.GetDamage(1000);
    ASSERT_TRUE(RunUntil([&] { return swordMan.Target() != &rowFront; }, 1.0f));
    EXPECT_EQ(swordMan.Target(), &nearest);
    // The archer's place on this unit is a ranged one, so the melee place was still free.
    EXPECT_EQ(nearest.enemyMeleeCount, 1);

    // A dying attacker gives back its place, and that of the other kind stays taken.
    swordMan.GetDamage(1000);
    EXPECT_EQ(nearest.enemyMeleeCount, 0);
    EXPECT_EQ(nearest.enemyRangeCount, 1);
    archer.GetDamage(1000);
    EXPECT_EQ(nearest.enemyRangeCount, 0);
}

// A count falls only when its attacker dies: a fresh search (here after a team skill) that
// finds the live target full with the searcher's own place leaves it for the first
// enemy, and the old place stays taken.
TEST_F(TargetChoiceTest, ASearchWhileTheTargetLivesCanLeaveItWithItsPlaceStillTaken) {
    // Spawned first on purpose: it heads the list of enemies and is what the search falls back on
    // when the nearer one is full.
    Unit& first = Spawn(dummy, Team::Bot, {5, 0}, {.row = 0});
    Unit& own = Spawn(dummy, Team::Bot, {0.5f, 3}, {.row = 1});
    Unit& swordMan = Spawn(melee, Team::Player, {-0.5f, 3}, {.health = 1000, .row = 1});
    GameController::StartBattle();
    ASSERT_EQ(swordMan.Target(), &own);

    GameController::DoSkillTeamate("SwordMan");
    // Past the end of the skill animation the SwordMan has searched again. Its own target is far
    // nearer, but the count of 1, which is its own, makes it look full.
    Run(anim::kSkill + 0.05f);
    EXPECT_EQ(swordMan.Target(), &first);
    EXPECT_EQ(own.enemyMeleeCount, 1);
    // One attacker now holds a place on two enemies.
    EXPECT_EQ(first.enemyMeleeCount, 1);
}

struct FurthestCase {
    const char* name;
    std::vector<const char*> candidates;
    // The y of the searcher, compared with the y of the candidates.
    float height;
    const char* expected;  // null: none
};

// Ninjas and units full of melee attackers are dropped first. Of the rest, those within one unit
// of the largest distance from the middle form the back line, and the nearest in height wins. With
// back-low at 5.5 the line begins at 4.5, so middle at 4.2 is out although its height fits best,
// and at height 0 back-high wins with a gap of 1 against 2.
TEST_F(TargetChoiceTest, FurthestUnitIsTheBackLineEnemyNearestInHeightAmongNonNinjasWithMeleePlaces) {
    struct Placed {
        const char* name;
        Vec2 at;
        bool isNinja = false;
        bool meleeFull = false;
    };
    // The ninja and the full unit stand furthest back and close to height 0, so either would win
    // the search if it were not left out.
    const std::vector<Placed> placed = {
        {"front", {2, 0}},          {"back-high", {5, 1}},       {"back-low", {5.5f, -2}},
        {"middle", {4.2f, 0.2f}},   {"ninja", {8, 0}, true},     {"full", {6, 0.1f}, false, true},
    };
    std::map<std::string, Unit*> units;
    for (const Placed& p : placed) {
        Unit& unit = Spawn(p.isNinja ? ninja : dummy, Team::Bot, p.at);
        if (p.meleeFull) unit.enemyMeleeCount = 1;
        units[p.name] = &unit;
    }
    const std::vector<FurthestCase> cases = {
        {"the back line is within one unit of the furthest", {"front", "back-high", "back-low", "middle"}, 0.0f, "back-high"},
        {"nearest in height", {"front", "back-high", "back-low"}, -1.8f, "back-low"},
        {"a Ninja does not count", {"front", "back-high", "back-low", "middle", "ninja"}, 0.0f, "back-high"},
        {"a unit full of melee attackers does not count", {"front", "back-high", "back-low", "middle", "full"}, 0.0f, "back-high"},
        {"none when all are left out", {"ninja", "full"}, 0.0f, nullptr},
        {"none without candidates", {}, 0.0f, nullptr},
    };
    for (const FurthestCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Unit*> candidates;
        for (const char* name : c.candidates) candidates.push_back(units.at(name));
        EXPECT_EQ(BattleField::FindFurthestUnit({-3, c.height}, candidates), c.expected ? units.at(c.expected) : nullptr);
    }

    // The player's back line lies on the left.
    Spawn(dummy, Team::Player, {-2, 0});
    Spawn(dummy, Team::Player, {-5, 0.5f});
    Unit& playerBack = Spawn(dummy, Team::Player, {-5.4f, -1});
    // The line reaches from -5.4 to -4.4 and holds two units; at height -0.8 the gaps are 1.3 and
    // 0.2.
    EXPECT_EQ(BattleField::FindFurthestUnit({3, -0.8f}, field->playerUnits), &playerBack);
}

TEST_F(TargetChoiceTest, RandomTargetsInFrontAreDistinctStrictlyInFrontAndAtMostTheCount) {
    Unit& archer = Spawn(ranged, Team::Player, {0, 0});
    std::set<Unit*> inFront;
    // Enemies stand behind, level with and in front of the archer; the one at x = 0 must not count
    // as in front.
    for (float x : {-1.0f, 0.0f, 1.0f, 2.0f, 3.0f}) {
        Unit& enemy = Spawn(dummy, Team::Bot, {x, x * 0.3f});
        if (x > 0.0f) inFront.insert(&enemy);
    }
    std::set<Unit*> firstPicks;
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        // A fixed seed for each round makes the random picks repeatable.
        Random::Shared().Seed(seed);
        for (int count : {0, 2, 5}) {
            const std::vector<Unit*> picked = field->FindRandomTargetsInfrontOfFace(archer, count);
            // Three enemies are in front, so a count of 5 gives 3 and a count of 0 gives an empty
            // list.
            EXPECT_EQ(picked.size(), static_cast<std::size_t>(std::min(count, 3)));
            const std::set<Unit*> distinct(picked.begin(), picked.end());
            EXPECT_EQ(distinct.size(), picked.size());
            for (Unit* unit : picked) EXPECT_TRUE(inFront.contains(unit));
            if (count == 2) firstPicks.insert(picked.front());
        }
    }
    // A search that always began with the same enemy would pass the checks above, so different
    // seeds must give different first picks.
    EXPECT_GT(firstPicks.size(), 1u);

    // A negative x scale turns the archer round, which leaves just the enemy at x = -1 in front of
    // it.
    archer.Object().SetLocalScale({-1.0f, archer.Object().transform.localScale.y});
    const std::vector<Unit*> behind = field->FindRandomTargetsInfrontOfFace(archer, 5);
    ASSERT_EQ(behind.size(), 1u);
    EXPECT_FLOAT_EQ(behind.front()->Position().x, -1.0f);
}

}  // namespace
}  // namespace korvane::testing
