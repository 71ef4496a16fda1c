/*
 * Drives the money boxes in a built scene and checks three things that can differ: the totals in
 * MainModel, the totals the manager last took over (ShownGold, ShownDiamond) and the text on the
 * labels. A test changes the model, then raises an event or calls the manager, and steps frames so
 * that the counting and flying routines run. During a count the label runs ahead of the shown
 * total, which is brought up to the model when a count ends. The scene has to be built before the
 * manager is used.
 */
#include "economy/money_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "army/main_controller.h"
#include "battle/game_controller.h"
#include "data/main_model.h"
#include "data/string_extensions.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_raycaster.h"
#include "popup_scene.h"
#include "screens/count_up.h"
#include "screens/tutorial.h"

namespace korvane::testing {
namespace {

constexpr Vec2 kCanvasCentre{960.0f, 540.0f};

class MoneyManagerTest : public PopupScene {
protected:
    // The pointer is dereferenced unchecked, so Build() has to come first in a test.
    static MoneyManager& Money() { return *MoneyManager::InstanceIfExists(); }
    std::string GoldLabel() const { return Label("MoneyManager/boxGold/textGold"); }
    std::string DiamondLabel() const { return Label("MoneyManager/boxDiamond/textDiamond"); }
    // Uses the game's own formatter, so a comparison with it says nothing about the format itself;
    // the literal labels in the tables pin that.
    static std::string Short(int value) { return StringExtensions::FormatBigNumber(std::to_string(value)); }
    // Writes the model directly and redraws, so that a test starts with model, shown totals and
    // labels in step.
    void ShowTotals(int gold, int diamond) {
        MainModel::totalGold = gold;
        MainModel::totalDiamond = diamond;
        Money().UpdateMoneyBox();
    }
    // The flying copies of an object, below the boxes' canvas.
    std::vector<GameObject*> Copies(const std::string& name) const {
        std::vector<GameObject*> copies;
        // Looks at direct children only. A destroyed copy may still be listed, hence the check,
        // and the pointers are borrowed from the children, so fetch them again after stepping
        // frames.
        for (const auto& child : world_.Find("MoneyManager")->Children())
            if (child->Name() == name && !child->IsDestroyed()) copies.push_back(child.get());
        return copies;
    }
};

TEST_F(MoneyManagerTest, SpendingRedrawsTheBoxesAtOnceWhenAHubAnnouncesIt) {
    Build();
    const struct {
        int start;
        int spent;
        bool battleHub;
        const char* shown;
    } cases[] = {
        {5000, 2000, false, "3000"},  // four digits stay as they are
        {50000, 2000, false, "48K"},
        {1234567, 34567, false, "1.2M"},
        {5000, 2000, true, "3000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        ShowTotals(c.start, 10);
        MainModel::SpendMoney(c.spent, 0);
        EXPECT_EQ(GoldLabel(), Short(c.start)) << "the model alone redraws nothing";
        // Either hub's event has to redraw the boxes; the last row repeats the first one through
        // the battle hub.
        if (c.battleHub)
            GameController::onUpdateMoneyInfo.Raise();
        else
            MainController::onUpdateMoneyInfo.Raise();
        EXPECT_EQ(GoldLabel(), c.shown);
        // The shown total keeps the full number where the label is shortened: 1234567 - 34567 is
        // 1200000 here and 1.2M on the label.
        EXPECT_EQ(Money().ShownGold(), c.start - c.spent);
    }
    // Money that comes in waits for the screen that paid to count it up.
    ShowTotals(3000, 10);
    MainController::OpenMoneyTreasure(500, true);
    EXPECT_EQ(GoldLabel(), "3000");
    EXPECT_EQ(Money().ShownGold(), 3000);
}

TEST_F(MoneyManagerTest, TheMergeTutorialHidesTheBoxesUntilItEnds) {
    Build();
    ShowTotals(100, 5);
    Tutorial::onPlayMerge.Raise(std::vector<int>{0, 6, 10});
    EXPECT_FALSE(world_.Find("MoneyManager/boxGold")->ActiveSelf());
    EXPECT_FALSE(world_.Find("MoneyManager/boxDiamond")->ActiveSelf());
    // The total changes while the boxes are hidden, so the 250 below proves that the stop event
    // redraws from the model as well as showing the boxes.
    MainModel::totalGold = 250;
    Tutorial::onStopMerge.Raise();
    EXPECT_TRUE(world_.Find("MoneyManager/boxGold")->ActiveSelf());
    EXPECT_TRUE(world_.Find("MoneyManager/boxDiamond")->ActiveSelf());
    EXPECT_EQ(GoldLabel(), "250");
}

TEST_F(MoneyManagerTest, ACountUpTakesAStepAFrameOfWholeUnitsForAboutItsDuration) {
    Build();
    const struct {
        int gain;
        const char* afterTenFrames;
        int framesToEnd;
    } cases[] = {
        // 100 units a second is 1.67 a frame, taken as 1: it takes 100 frames, not 60.
        {100, "11", 99},
        // 1,666 a frame.
        {100000, "18.3K", 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gain);
        ShowTotals(0, 0);
        // Both boxes count the same way, so that neither ends first and refreshes both.
        MainModel::GainMoney(c.gain, c.gain);
        Money().ShowMoneyBoxAnim();
        // The call itself draws the first step, so labels[k] is k + 1 steps in. labels[10] is then
        // 11 * 1 = 11, or 11 * 1666 = 18326, shown as 18.3K.
        std::vector<std::string> labels = {GoldLabel()};
        // The cap of 300 ends the loop if the label never reaches the total; the slower row needs
        // about 100.
        while (labels.back() != Short(c.gain) && labels.size() < 300) {
            driver_.StepFrames(1);
            labels.push_back(GoldLabel());
        }
        // Fatal, because labels[10] is read next.
        ASSERT_GT(labels.size(), 10u);
        EXPECT_EQ(labels[10], c.afterTenFrames);
        EXPECT_NEAR(static_cast<int>(labels.size()) - 1, c.framesToEnd, 1);
        EXPECT_EQ(DiamondLabel(), labels.back());
        EXPECT_EQ(Money().ShownGold(), 0) << "the boxes are brought up to the model once the count ends";
        driver_.StepFrames(2);
        EXPECT_EQ(Money().ShownGold(), c.gain);
        EXPECT_EQ(Money().ShownDiamond(), c.gain);
        EXPECT_EQ(GoldLabel(), Short(c.gain));
    }
}

// The count that ends first (here the diamonds, which did not change) refreshes both boxes;
// the gold goes on counting from where it was.
// Stored totals are outside data: a count across the whole int range, or over no time,
// still steps in whole units to its end.
TEST_F(MoneyManagerTest, ACountAcrossTheWholeRangeOrOverNoTimeEnds) {
    Build();
    // The first row spans 4294967295, more than an int holds. In the last, 2147483652 / 1e-30 is
    // about 2e39, beyond the largest float, and the middle row has a duration of zero to divide
    // by.
    const struct {
        int from;
        int to;
        float duration;
    } cases[] = {{-2147483647 - 1, 2147483647, 1.0f}, {0, 1000, 0.0f}, {-5, 2147483647, 1e-30f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        Text& label = *world_.Find("MoneyManager/boxGold/textGold")->GetComponent<Text>();
        // Runs the label's routine without the manager and prints plain numbers, since a shortened
        // label could hide a count that stops a few units early.
        world_.Routines().Start(nullptr, CountUpLabel(ComponentRef<Text>(label.Object().Ref(), &label), c.from, c.to, 1,
                                                      c.duration, 1.0f / 60.0f, [](int n) { return std::to_string(n); }));
        // Twice the 60 frames of the one-second row, which leaves room for the extra step that
        // rounding down to whole units costs.
        driver_.StepFrames(120);
        EXPECT_EQ(label.Value(), std::to_string(c.to));
    }
}

TEST_F(MoneyManagerTest, TheFirstCountToEndRefreshesBothBoxes) {
    Build();
    ShowTotals(0, 7);
    MainModel::GainMoney(100, 0);
    Money().ShowMoneyBoxAnim();
    // Gold draws its first step, 1, then the diamond count from 7 to 7 ends within the same call
    // and redraws both boxes from the model, giving 100. One frame later the gold routine draws
    // its own second step, 2.
    EXPECT_EQ(Money().ShownGold(), 100);
    EXPECT_EQ(GoldLabel(), "100");
    driver_.StepFrames(1);
    EXPECT_EQ(GoldLabel(), "2");
}

TEST_F(MoneyManagerTest, ACountToBelowItsStartEndsAtOnceOnTheModelTotals) {
    Build();
    ShowTotals(5000, 30);
    MainModel::SpendMoney(2000, 10);  // spent while a reward was counting, not announced
    Money().ShowMoneyBoxAnim();
    EXPECT_EQ(GoldLabel(), "3000");
    EXPECT_EQ(DiamondLabel(), "20");
    Text& gold = *Part<Text>("MoneyManager/boxGold/textGold");
    // Neither 9000 nor 4000 may stay on the label: a count that runs downwards ends on the model's
    // 3000, not on its own target.
    Money().PlayAnimIncreaseNumber(gold, 9000, 4000, 1, 1.0f);
    EXPECT_EQ(GoldLabel(), "3000");
    // Half a second more shows that no routine is left running that would change the label.
    driver_.StepSeconds(0.5);
    EXPECT_EQ(GoldLabel(), "3000");
    EXPECT_EQ(Money().ShownGold(), 3000);
}

TEST_F(MoneyManagerTest, BonusCoinsScatterFlyIntoTheBoxAndThenTheGoldCountsUp) {
    Build();
    GameObject& coin = world_.Find("Canvas")->CreateChild("coin");
    RectTransform& layout = coin.AddComponent<RectTransform>();
    layout.anchoredPosition = {-200.0f, -100.0f};
    layout.sizeDelta = {64.0f, 64.0f};
    coin.AddComponent<Image>("icons/coin");
    // The source is switched off, yet its copies have to be active, so the animation must turn
    // them on itself.
    coin.SetActive(false);
    // Both points are taken relative to the canvas centre, to compare with the anchoredPosition of
    // the copies.
    const Vec2 start = CanvasCenterOf(coin) - kCanvasCentre;
    const Vec2 landing = CanvasCenterOf(*world_.Find("MoneyManager/boxGold/icon")) - kCanvasCentre;
    ShowTotals(1000, 0);
    // The model holds 1010 from here on while the label still reads 1000; the animation has to
    // close that gap.
    MainModel::GainMoney(10, 0);

    Money().PlayBonusGoldAnim(coin, 5);
    // The first copy is made in the call itself, the other four in the four frames that follow.
    EXPECT_EQ(Copies("coin").size(), 1u);
    driver_.StepFrames(4);
    EXPECT_EQ(Copies("coin").size(), 5u) << "one copy a frame";
    driver_.StepFrames(28);  // every copy has scattered, none has left
    for (GameObject* copy : Copies("coin")) {
        EXPECT_TRUE(copy->ActiveSelf());
        const Vec2 offset = copy->GetComponent<RectTransform>()->anchoredPosition - start;
        // The bounds are uneven, -90 to 89 across and -45 to 44 in height, so an offset of exactly
        // 90 or 45 fails.
        EXPECT_TRUE(offset.x >= -90.0f && offset.x <= 89.0f && offset.y >= -45.0f && offset.y <= 44.0f)
            << offset.x << ", " << offset.y;
    }
    driver_.StepFrames(31);  // the flight's last frame
    // The number is checked first because the loop below would pass on an empty list. All five are
    // near the icon in the same frame, although they were made in different ones.
    ASSERT_EQ(Copies("coin").size(), 5u);
    for (GameObject* copy : Copies("coin")) {
        const Vec2 at = copy->GetComponent<RectTransform>()->anchoredPosition;
        EXPECT_NEAR(at.x, landing.x, 5.0f);
        EXPECT_NEAR(at.y, landing.y, 5.0f);
    }
    EXPECT_EQ(GoldLabel(), "1000") << "the count waits for the coins";
    driver_.StepFrames(2);
    EXPECT_TRUE(Copies("coin").empty()) << "each copy goes when it arrives";
    EXPECT_NE(GoldLabel(), "1000");
    driver_.StepSeconds(1.0);
    EXPECT_EQ(GoldLabel(), "1010");
    EXPECT_EQ(Money().ShownGold(), 1010);
    EXPECT_FALSE(coin.ActiveSelf()) << "the original stays where it was";
}

TEST_F(MoneyManagerTest, PlusButtonsAreOffBeforeTheShopUnlocksAlsoAfterASceneLoads) {
    world_.RegisterScene("Empty", [](World&) {});
    // The default shop unlock level is 2: the shop opens from level 3 on.
    const struct {
        int level;
        const char* plus;
    } cases[] = {{0, "off"}, {2, "off"}, {3, "on"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        MainModel::level = c.level;
        Build();
        ListenToOpenings();
        EXPECT_EQ(PlusButtons(), c.plus);
        // The tap has to land at every level; what differs is whether it opens anything.
        ASSERT_TRUE(driver_.Tap("MoneyManager/boxGold").ok);
        EXPECT_EQ(openings_.size(), std::string(c.plus) == "on" ? 1u : 0u);
        Money().DisableButtons();  // as a popup open over the change of scene leaves them
        // The load has to bring back the state that fits the level: on again at level 3, still off
        // at 0 and 2.
        world_.LoadScene("Empty");
        world_.ApplyPendingChanges();
        EXPECT_EQ(PlusButtons(), c.plus) << "after the scene load";
        // One fixture serves all three rows, so an opening left over from one row would be counted
        // in the next.
        hub_.Clear();
        openings_.clear();
        Unbuild();
    }
}

TEST_F(MoneyManagerTest, ThePlusButtonsOpenTheShopOnTheGoldOrDiamondPage) {
    Build();
    ASSERT_TRUE(driver_.Tap("MoneyManager/boxGold").ok);
    EXPECT_TRUE(Shown(PopupType::Shop));
    // any_cast throws unless the popup data holds exactly an int, so the type is checked along
    // with the page.
    EXPECT_EQ(std::any_cast<int>(PopupManager::popupData), MoneyManager::kShopTabGold);
    driver_.StepSeconds(0.25);
    EXPECT_NEAR(ContentScale(PopupType::Shop), PopupManager::kPopScale, 1e-4f);
    EXPECT_EQ(PlusButtons(), "off");

    // The plus buttons are off while the shop is open, so it is closed and given a quarter of a
    // second before the other box is tapped.
    MainController::ClosePopup(PopupType::Shop);
    driver_.StepSeconds(0.25);
    ASSERT_TRUE(driver_.Tap("MoneyManager/boxDiamond").ok);
    EXPECT_TRUE(Shown(PopupType::Shop));
    EXPECT_EQ(std::any_cast<int>(PopupManager::popupData), MoneyManager::kShopTabDiamond);
}

}  // namespace
}  // namespace korvane::testing
