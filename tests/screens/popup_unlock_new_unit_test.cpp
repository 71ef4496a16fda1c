/*
 * Checks the popup that presents an unlocked troop: the figure placed under troopKeeper, its skin
 * and animation, and the name, badge and confetti around it. Opening the popup with a troop record
 * creates the figure, and hiding it or moving on to the next queued troop removes it. Both tests
 * count the figures under the keeper, because a leftover one would stand beside the new troop.
 */
#include "screens/popup_unlock_new_unit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "army/main_controller.h"
#include "battle/unit_group.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/ui/image.h"
#include "popup_scene.h"

namespace korvane::testing {
namespace {

class PopupUnlockNewUnitTest : public PopupScene {
protected:
    void SetUp() override {
        PopupScene::SetUp();
        Build();
    }

    static std::string Path(const char* part) { return std::string(kPopups) + "/UnlockUnit/content/" + part; }
    // The troop figures under the keeper that are not on their way out.
    std::vector<GameObject*> Figures() const {
        std::vector<GameObject*> figures;
        // A destroyed child can stay in the list until the world applies its pending changes, so
        // it is skipped here; otherwise a replaced figure would be counted beside the new one.
        for (const auto& child : world_.Find(Path("troopKeeper"))->Children())
            if (!child->IsDestroyed()) figures.push_back(child.get());
        return figures;
    }
};

TEST_F(PopupUnlockNewUnitTest, ShowsTheTroopRunningInItsLevelsSkinWithItsNameAndBadge) {
    const struct {
        const char* troop;
        const char* figure;  // the picture every level up to a cap shares
        const char* name;
        const char* badge;
    } cases[] = {
        {"Archer-7", "archer-4", "Archer", "ui/level-7"},
        {"SwordMan-2", "swordman-2", "Sword Man", "ui/level-2"},
        {"IronGuard-4", "ironguard-4", "Iron Guard", "ui/level-4"},
        {"Viking-5", "viking-2", "Viking", "ui/level-5"},
        {"Orc-3", "orc", "Orc", "ui/level-3"},
    };
    // Figure and level can differ. Archer-7 uses the picture archer-4, yet its group level is 7,
    // its skin is blue_7 and its badge is ui/level-7.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.troop);
        UnitGroupInfo* record = Troop(c.troop);
        ASSERT_NE(record, nullptr);
        const int confetti = Starts("conffetti");
        MainController::OpenPopup(PopupType::UnlockUnit, record);
        // Read with no frame stepped since the opening, so the figure has to be made within the
        // call itself.
        const std::vector<GameObject*> figures = Figures();
        ASSERT_EQ(figures.size(), 1u);
        EXPECT_EQ(figures[0]->Name(), c.figure);
        const auto* group = figures[0]->GetComponent<UnitGroup>();
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->unitClass, record->unitClass);
        EXPECT_EQ(group->level, record->level);
        std::vector<SkeletonGraphic*> views;
        figures[0]->GetComponentsInChildren(views, true);
        // Without this, a figure with no skeleton view would pass, as the loop below would check
        // nothing.
        ASSERT_FALSE(views.empty());
        for (SkeletonGraphic* view : views) {
            EXPECT_EQ(view->Player().SkinName(), "blue_" + std::to_string(record->level));
            EXPECT_EQ(view->Player().StartAnimation(), "run");
        }
        EXPECT_EQ(Label(Path("textUnitName")), c.name);
        EXPECT_EQ(Part<Image>(Path("iconLevel"))->sprite, c.badge);
        EXPECT_TRUE(world_.Find(Path("effectConffetti"))->ActiveSelf());
        EXPECT_EQ(Starts("conffetti"), confetti + 1);

        MainController::ClosePopup(PopupType::UnlockUnit);
        // Gives the popup time to hide. A figure left over here would also break the count of one
        // in the next case.
        driver_.StepSeconds(0.3);
        EXPECT_TRUE(Figures().empty()) << "the figure goes when the popup hides";
    }
}

// Showing the next announcement in place of the last leaves one figure, the new one.
TEST_F(PopupUnlockNewUnitTest, TheNextQueuedTroopReplacesTheFigure) {
    // Ninja-3 is shown first. Closing it takes Gandalf-2 from the queue into the same popup, so
    // the badge goes from level 3 to level 2.
    MainController::unitUnlockQueue = {Troop("Gandalf-2")};
    MainController::OpenPopup(PopupType::UnlockUnit, Troop("Ninja-3"));
    driver_.StepSeconds(0.3);
    ASSERT_TRUE(driver_.Tap(Path("btnClose")).ok);
    // No time is stepped after the tap, so the old figure must already be marked destroyed by now.
    const std::vector<GameObject*> figures = Figures();
    ASSERT_EQ(figures.size(), 1u);
    EXPECT_EQ(figures[0]->Name(), "gandalf-2");
    EXPECT_EQ(Part<Image>(Path("iconLevel"))->sprite, "ui/level-2");
}

}  // namespace
}  // namespace korvane::testing
