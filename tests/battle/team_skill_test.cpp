/*
 * Covers the team skills from the offer to the expiry. PanelSkill reads the troop counts of the
 * player's Formation and the current level to decide which buttons to place. GameController then
 * sends a skill's start and expiry by class name to the units, and the player's SwordMen and
 * IronGuards change from the end of the skill animation until the expiry for their class. The last
 * test checks the countdown that raises this expiry.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/formation.h"
#include "battle/game_controller.h"
#include "battle/iron_guard.h"
#include "battle/panel_skill.h"
#include "battle/sword_man.h"
#include "battle_fixture.h"
#include "data/main_model.h"
#include "engine/game_object.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"

namespace korvane::testing {
namespace {

class TeamSkillTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        // Set above the first level, on which the panel shows no skills at all.
        MainModel::level = 3;
        army = &world->CreateObject("army").AddComponent<Formation>();
        field->playerFormation = army;
        dummy = Soldier(UnitClass::SwordMan, {{"attackNames", nlohmann::json::array()}, {"speed", 0}});
    }
    // Builds the smallest object tree PanelSkill can work on: the two side panels, the screen and
    // one button for each skill. The children are made before the component is added, and Init is
    // left to the caller, who sets the troops first.
    PanelSkill& Panel() {
        World::BuildScope scope(*world);
        GameObject& root = world->CreateObject("panelSkill");
        for (const char* name : {"panelRight", "panelLeft", "screenSkill"}) root.CreateChild(name);
        for (const char* name : {"btnSkillArcher", "btnSkillSwordman", "btnSkillIronguard", "btnSkillPikeman"}) {
            GameObject& button = root.CreateChild(name);
            button.AddComponent<RectTransform>();
            button.AddComponent<Button>();
            // Starts hidden, so a button found active later was switched on by the panel.
            button.SetActive(false);
        }
        return root.AddComponent<PanelSkill>();
    }
    // Where a skill's button went: "right 1" for the second button of the right panel.
    static std::string Placement(const PanelSkill& panel, const std::string& button) {
        for (const char* side : {"panelRight", "panelLeft"})
            if (const GameObject* placed = panel.Object().Find(std::string(side) + "/" + button)) {
                const float y = placed->GetComponent<RectTransform>()->anchoredPosition.y;
                // Buttons are stacked downwards, so y is minus the slot times the spacing. Adding
                // 0.5 before the cut rounds to the nearest slot: one spacing down gives 1.5 and so
                // slot 1.
                const int slot = static_cast<int>(-y / PanelSkill::kButtonSpacing + 0.5f);
                // A button that was placed but left inactive gets a prefix, so it fails the
                // comparison with a plain position.
                return std::string(placed->ActiveSelf() ? "" : "hidden ") + (side == std::string("panelRight") ? "right " : "left ") +
                       std::to_string(slot);
            }
        // The button was not moved under either side panel, which is how a skill that is not
        // offered looks.
        return "none";
    }
    static float TimeScale(const Unit& unit) { return unit.Skeleton()->State()->TimeScale(); }

    Formation* army = nullptr;
    std::string dummy;
};

struct OfferCase {
    int count;
    int maxLevel;
    bool offered;
};

// Either condition is enough: two troops up to level 4 meet neither, while a single one of level 5
// meets the second.
TEST_F(TeamSkillTest, ASkillIsOfferedForThreeTroopsOfItsClassOrOneOfLevelFive) {
    const std::vector<OfferCase> cases = {{1, 1, false}, {2, 4, false}, {3, 1, true}, {1, 5, true}, {4, 10, true}};
    for (const OfferCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " troops up to level " + std::to_string(c.maxLevel));
        army->troopStats = {{"Archer", {c.count, c.maxLevel}}};
        // Each case gets a new panel, since an offered button moves to another parent and would
        // still be there for the next case.
        PanelSkill& panel = Panel();
        panel.Init();
        EXPECT_EQ(panel.SkillCount(), c.offered ? 1 : 0);
        EXPECT_EQ(Placement(panel, "btnSkillArcher"), c.offered ? "right 0" : "none");
    }
}

TEST_F(TeamSkillTest, AllFourSkillsFillThreeButtonsOnTheRightAndOneOnTheLeft) {
    // The Orc and Gandalf entries reach the limits as well but have no skill button, so the count
    // must stay at four.
    army->troopStats = {{"Archer", {3, 1}}, {"SwordMan", {3, 2}}, {"IronGuard", {1, 5}},
                        {"Pikeman", {4, 1}}, {"Orc", {6, 10}},    {"Gandalf", {1, 5}}};
    PanelSkill& panel = Panel();
    panel.Init();
    EXPECT_EQ(panel.SkillCount(), 4);
    EXPECT_TRUE(panel.isHaveSkill());
    EXPECT_EQ(Placement(panel, "btnSkillArcher"), "right 0");
    EXPECT_EQ(Placement(panel, "btnSkillSwordman"), "right 1");
    EXPECT_EQ(Placement(panel, "btnSkillIronguard"), "right 2");
    EXPECT_EQ(Placement(panel, "btnSkillPikeman"), "left 0");
}

TEST_F(TeamSkillTest, TheFirstLevelShowsNoSkills) {
    // Enough archers for an offer on both levels, so the level alone makes the difference.
    army->troopStats = {{"Archer", {3, 1}}};
    for (int level : {1, 2}) {
        SCOPED_TRACE(level);
        MainModel::level = level;
        PanelSkill& panel = Panel();
        panel.Init();
        Steps(1);
        EXPECT_EQ(panel.Object().ActiveSelf(), level > 1);
        EXPECT_EQ(panel.isHaveSkill(), level > 1);
    }
}

TEST_F(TeamSkillTest, SwordMenOfThePlayerRushUntilTheirSkillExpires) {
    // Twelve units from its enemy, which leaves a long way to walk and to measure the speed on.
    SwordMan& mine = SpawnAs<SwordMan>(Soldier(UnitClass::SwordMan), Team::Player, {-6, 0}, {.health = 1000, .row = 0});
    Spawn(dummy, Team::Bot, {6, 0}, {.health = 1000, .row = 0});
    SwordMan& theirs = SpawnAs<SwordMan>(Soldier(UnitClass::SwordMan), Team::Bot, {6, 5}, {.health = 1000, .row = 1});
    Spawn(dummy, Team::Player, {-6, 5}, {.health = 1000, .row = 1});
    GameController::StartBattle();
    Run(0.1f);

    // The skill goes out by class name, and the bot's SwordMan of the same class must not answer
    // it.
    GameController::DoSkillTeamate("SwordMan");
    EXPECT_EQ(mine.CurrentAnimation(), "skill_1");
    EXPECT_NE(theirs.CurrentAnimation(), "skill_1");
    // The higher speed and the doubled time scale come with the end of the skill animation.
    Run(anim::kSkill + 0.05f);
    EXPECT_EQ(mine.RealSpeed(), 2.6f);
    EXPECT_EQ(TimeScale(mine), 2.0f);
    EXPECT_EQ(theirs.RealSpeed(), 1.5f);
    EXPECT_EQ(TimeScale(theirs), 1.0f);
    // Distance is measured from the moment the unit really walks, as it does not have to set off
    // at once after the skill.
    ASSERT_TRUE(RunUntil([&] { return mine.State() == UnitState::Moving; }, 1.0f));
    const float x = mine.Position().x;
    Run(0.5f);
    // Half a second at 2.6 is 1.3 units, give or take two steps of walking.
    EXPECT_NEAR(mine.Position().x - x, 2.6f * 0.5f, 2 * 2.6f * kStep);

    GameController::FreezeBattle();
    EXPECT_EQ(TimeScale(mine), 0.0f);
    // Thawing has to bring back the rush's scale of 2, not the ordinary 1.
    GameController::UnFreezeBattle();
    EXPECT_EQ(TimeScale(mine), 2.0f);

    // The expiry of another class must leave the rush running.
    GameController::ExpireSkillTeamate("IronGuard");
    EXPECT_EQ(mine.RealSpeed(), 2.6f);
    GameController::ExpireSkillTeamate("SwordMan");
    EXPECT_EQ(mine.RealSpeed(), 1.5f);
    EXPECT_EQ(TimeScale(mine), 1.0f);
}

TEST_F(TeamSkillTest, IronGuardsOfThePlayerTakeNoDamageFromTheEndOfTheSkillUntilItExpires) {
    IronGuard& mine = SpawnAs<IronGuard>(Soldier(UnitClass::IronGuard), Team::Player, {-6, 0}, {.health = 100});
    IronGuard& theirs = SpawnAs<IronGuard>(Soldier(UnitClass::IronGuard), Team::Bot, {6, 0}, {.health = 100});
    GameController::StartBattle();
    Run(0.1f);

    GameController::DoSkillTeamate("IronGuard");
    // While the skill animation still plays damage counts, so 100 falls to 90.
    mine.GetDamage(10);
    EXPECT_EQ(mine.Health(), 90);
    Run(anim::kSkill + 0.05f);
    EXPECT_TRUE(mine.IsImmortal());
    EXPECT_FALSE(theirs.IsImmortal());
    // More than enough to kill, yet neither health nor state may change.
    mine.GetDamage(1000);
    EXPECT_EQ(mine.Health(), 90);
    EXPECT_FALSE(mine.isDead());
    // Read just before the hit, so the check does not depend on what happened earlier in the
    // battle.
    const int theirHealth = theirs.Health();
    theirs.GetDamage(10);
    EXPECT_EQ(theirs.Health(), theirHealth - 10);

    GameController::ExpireSkillTeamate("SwordMan");
    EXPECT_TRUE(mine.IsImmortal());
    GameController::ExpireSkillTeamate("IronGuard");
    EXPECT_FALSE(mine.IsImmortal());
    // Health goes on from 90, which shows that the blocked hit was not saved up for later.
    mine.GetDamage(50);
    EXPECT_EQ(mine.Health(), 40);
}

// A time of 3 s expires after 4.5 s of unfrozen battle. The runs make 2.0 s, then 4.3 s with
// nothing heard, then 4.7 s with one expiry; the 3 s spent frozen add nothing, and 2 s more bring
// no second expiry.
TEST_F(TeamSkillTest, TheSkillCountdownCountsItsTimeAndAnExtraSecondAndAHalfOfUnfrozenBattle) {
    PanelSkill& panel = Panel();
    std::vector<std::string> expired;
    GameController::onExpireSkillTeamate.Subscribe(listeners, [&](const std::string& unitClass) { expired.push_back(unitClass); });
    panel.CountTimeSkill("IronGuard", 3.0f);
    Run(2.0f);
    GameController::FreezeBattle();
    Run(3.0f);
    GameController::UnFreezeBattle();
    Run(2.3f);
    EXPECT_TRUE(expired.empty());
    Run(0.4f);
    EXPECT_EQ(expired, std::vector<std::string>{"IronGuard"});
    Run(2.0f);
    EXPECT_EQ(expired.size(), 1u);
}

}  // namespace
}  // namespace korvane::testing
