/*
 * Tests what the battle field does for the battle as a whole: ending it when a side has died out,
 * ordering soldiers for drawing and thinning out hit sounds. The end is tested once for each
 * losing side, with the same steps and the roles swapped. The drawing tests use soldiers that
 * cannot move or attack, so the order depends only on where the test puts them.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "battle/battle_field.h"
#include "battle/game_controller.h"
#include "battle/unit.h"
#include "battle_fixture.h"
#include "engine/skeleton/skeleton_animation.h"

namespace korvane::testing {
namespace {

struct EndCase {
    const char* name;
    Team losers;
    Team winner;
    int botsDead;
};

// GoogleTest finds this overload by argument lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const EndCase& c, std::ostream* out) { *out << c.name; }

class BattleEndTest : public BattleTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(BattleEndTest, TheLastDeathOfASideEndsTheBattleOnceAndTheSurvivorsStandIdle) {
    const EndCase& c = GetParam();
    const std::string swordMan = Soldier(UnitClass::SwordMan);
    std::vector<Unit*> players;
    std::vector<Unit*> bots;
    for (int row = 0; row < 2; ++row) {
        const float y = 3.0f * static_cast<float>(row);
        // The foes stand one unit apart, within the default reach of 1.2, so they can fight
        // without walking first.
        players.push_back(&Spawn(swordMan, Team::Player, {-0.5f, y}, {.health = 1000, .row = row}));
        bots.push_back(&Spawn(swordMan, Team::Bot, {0.5f, y}, {.health = 1000, .row = row}));
    }
    int ends = 0;
    GameController::onEndBattle.Subscribe(listeners, [&] { ++ends; });
    GameController::StartBattle();
    // Shorter than the 0.25 s to the first hit: the soldiers are in action, but no blow has landed
    // yet.
    Run(0.1f);

    std::vector<Unit*>& losers = c.losers == Team::Player ? players : bots;
    std::vector<Unit*>& survivors = c.losers == Team::Player ? bots : players;
    // More than the 1000 health, so a single call kills. With one of the two losers still alive
    // the battle must go on.
    losers[0]->GetDamage(5000);
    EXPECT_FALSE(field->end());
    EXPECT_EQ(ends, 0);
    losers[1]->GetDamage(5000);
    EXPECT_TRUE(field->end());
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(field->winner(), c.winner);
    EXPECT_EQ(field->nBotUnitsDead(), c.botsDead);

    for (Unit* survivor : survivors) {
        EXPECT_FALSE(survivor->IsAction());
        EXPECT_EQ(survivor->State(), UnitState::Idle);
        EXPECT_EQ(survivor->CurrentAnimation(), "idle");
    }
    const int survivorHealth = survivors[0]->Health();
    // Long enough for several attacks, had the survivors kept fighting; it also shows that the end
    // is not announced again.
    Run(1.0f);
    for (Unit* survivor : survivors) EXPECT_EQ(survivor->CurrentAnimation(), "idle");
    EXPECT_EQ(survivors[0]->Health(), survivorHealth);
    EXPECT_EQ(ends, 1);
}

// The name becomes part of the test's name, so it may hold only letters, digits and underscores
// and must differ between cases.
INSTANTIATE_TEST_SUITE_P(BothSides, BattleEndTest,
                         ::testing::Values(EndCase{"PlayerWins", Team::Bot, Team::Player, 2},
                                           EndCase{"BotWins", Team::Player, Team::Bot, 0}),
                         [](const ::testing::TestParamInfo<EndCase>& param) { return std::string(param.param.name); });

class DrawOrderTest : public BattleTest {
protected:
    // The base set-up creates the world and turns posing off, so turning it on has to come after
    // it.
    void SetUp() override {
        BattleTest::SetUp();
        // The order serves drawing: kept only when something draws.
        world->SetPosesSkeletons(true);
        statue = Soldier(UnitClass::SwordMan, {{"attackNames", nlohmann::json::array()}, {"speed", 0}});
    }
    std::vector<int> Orders(const std::vector<Unit*>& units) const {
        std::vector<int> orders;
        for (const Unit* unit : units) orders.push_back(unit->Skeleton()->sortingOrder);
        return orders;
    }
    std::string statue;
};

TEST_F(DrawOrderTest, LowerSoldiersAreDrawnLaterEveryStep) {
    Unit& middle = Spawn(statue, Team::Player, {-1, 0});
    Unit& low = Spawn(statue, Team::Bot, {1, -2});
    Unit& high = Spawn(statue, Team::Player, {-2, 3});
    Steps(1);
    EXPECT_EQ(Orders({&high, &middle, &low}), (std::vector<int>{0, 1, 2}));

    // Now the lowest of the three, this soldier moves from the first place to the last on the next
    // step.
    high.SetPosition({-2, -3});
    Steps(1);
    EXPECT_EQ(Orders({&middle, &low, &high}), (std::vector<int>{0, 1, 2}));

    // Both at height 5, the twins take places 0 and 1 in the order they were added and push the
    // others back by two.
    Unit& twinA = Spawn(statue, Team::Bot, {2, 5});
    Unit& twinB = Spawn(statue, Team::Bot, {3, 5});
    Steps(1);
    EXPECT_EQ(Orders({&twinA, &twinB, &middle, &low, &high}), (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(DrawOrderTest, SoldiersOfEqualHeightKeepTheirOrderAmongOthers) {
    Unit& first = Spawn(statue, Team::Player, {-1, 1});
    Unit& second = Spawn(statue, Team::Bot, {1, 1});
    Unit& higher = Spawn(statue, Team::Player, {-2, 2});
    Unit& lower = Spawn(statue, Team::Bot, {2, -1});
    // Called directly, without a step. A sort that did not keep equal elements in order could swap
    // the two soldiers at height 1.
    field->UpdateDrawOrder();
    EXPECT_EQ(Orders({&higher, &first, &second, &lower}), (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(DrawOrderTest, HitSoundsThinOutWithTheCrowdSoThatOneOfThemIsHeardAsOftenAsFromOneSoldier) {
    Unit& one = Spawn(statue, Team::Player, {0, 0});
    // Each value is the chance that one soldier's hit stays silent. Raised to the power of the
    // count it gives 0.000729 again: 0.485593 to the tenth is the chance that all ten are silent,
    // the same as for one. An empty field gives 0.
    const std::vector<std::pair<std::size_t, float>> cases = {{1, 0.000729f}, {10, 0.485593f}, {120, 0.941577f}, {0, 0.0f}};
    for (const auto& [count, silence] : cases) {
        SCOPED_TRACE(count);
        // Only the length of the list matters here, so the same soldier may fill it many times.
        field->allUnits.assign(count, &one);
        field->CalculatePlaySoundProb();
        EXPECT_NEAR(field->playSoundProb, silence, 2e-5f);
    }
    // The last case leaves the list empty; the one soldier really on the field goes back in before
    // the world is torn down.
    field->allUnits = {&one};
}

}  // namespace
}  // namespace korvane::testing
