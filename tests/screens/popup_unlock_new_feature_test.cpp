/*
 * Checks the popup that announces newly opened features: its name, icon and confetti, and the
 * events that go with it. MainModel::featureUnlockId is the position of the next level feature to
 * announce, and opening the popup shows that one and moves the count on. Closing it either shows
 * the next feature that is due in the same popup or hides it. The tests therefore set the level
 * and the count by hand before they open it, and the fixture records the pointing and unlock
 * events as they come.
 */
#include "screens/popup_unlock_new_feature.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "army/main_controller.h"
#include "data/main_model.h"
#include "engine/ui/image.h"
#include "popup_scene.h"

namespace korvane::testing {
namespace {

class PopupUnlockNewFeatureTest : public PopupScene {
protected:
    void SetUp() override {
        PopupScene::SetUp();
        Build();
        // hub_ sits in the base class and is destroyed after pointedAt_ and unlocks_, so it is the
        // Clear in TearDown that ends these subscriptions while the members still exist.
        MainController::onPlayTutorialPointButtonFeature.Subscribe(
            hub_, [this](FeatureType feature) { pointedAt_.emplace_back(ToString(feature)); });
        MainController::onUnlockNewFeature.Subscribe(hub_, [this] { ++unlocks_; });
    }

    std::string Name() const { return Label(Path("featureName")); }
    std::string Icon() const { return Part<Image>(Path("iconFeature"))->sprite; }
    DriverResult Close() { return driver_.Tap(Path("btnClose")); }
    static std::string Path(const char* part) { return std::string(kPopups) + "/UnlockFeature/content/" + part; }

    std::vector<std::string> pointedAt_;
    // Goes up by one for each feature announced, unlike pointedAt_, which gets an entry at the
    // last closing and for some features only.
    int unlocks_ = 0;
};

// Camp and the shop both open at level 1: winning level 1 announces only the camp, and
// the shop waits for the next level that opens a feature.
TEST_F(PopupUnlockNewFeatureTest, AFeaturePassedUnannouncedAndTheLevelsOwnAreShownInOnePopup) {
    MainModel::remoteConfigValue.levelUnlockFeatureCamp = 1;
    MainModel::remoteConfigValue.levelUnlockFeatureShop = 1;
    MainModel::level = 4;  // level 3 won: the daily reward opens
    // Position 0 (camp) counts as announced. Opening shows 1 (shop) and the count becomes 2; the
    // first close shows 2 (daily reward) and it becomes 3. Position 3 (spin) needs level 5, so the
    // second close finds nothing due and hides the popup.
    MainModel::featureUnlockId = 1;
    ASSERT_TRUE(MainModel::IsLevelUnLockFeature());

    // Starts returns a running total, so the checks compare with the total from before the
    // opening.
    const int confetti = Starts("conffetti");
    MainController::OpenPopup(PopupType::UnlockFeature);
    EXPECT_EQ(Name(), "Shop");
    EXPECT_EQ(Icon(), "icons/shop");
    EXPECT_EQ(MainModel::featureUnlockId, 2);
    EXPECT_TRUE(world_.Find(Path("effectConffetti"))->ActiveSelf());
    EXPECT_EQ(Starts("conffetti"), confetti + 1);
    driver_.StepSeconds(0.3);

    ASSERT_TRUE(Close().ok);
    EXPECT_TRUE(Shown(PopupType::UnlockFeature)) << "the same popup shows the next one";
    // The test steps no time before the second tap, so the blocker has to be off already for that
    // tap to land.
    EXPECT_FALSE(Blocking());
    EXPECT_EQ(Name(), "DailyReward");
    EXPECT_EQ(Icon(), "icons/daily-reward");
    EXPECT_EQ(MainModel::featureUnlockId, 3);
    EXPECT_EQ(Starts("conffetti"), confetti + 2);
    EXPECT_TRUE(pointedAt_.empty()) << "no pointing before the last one";

    ASSERT_TRUE(Close().ok);
    EXPECT_EQ(pointedAt_, std::vector<std::string>{"DailyReward"});
    EXPECT_EQ(unlocks_, 2);
    driver_.StepSeconds(0.25);
    EXPECT_FALSE(Shown(PopupType::UnlockFeature));
}

TEST_F(PopupUnlockNewFeatureTest, TheFirstTroopInTheBarrackAnnouncesTheBarrackAndRestoresTheCount) {
    MainModel::level = 7;  // level 6 opens nothing
    // The barrack is not one of the level features, so its announcement must leave this position
    // as it was; otherwise the next level feature would be announced from the wrong place.
    MainModel::featureUnlockId = 2;
    // With a troop in every camp slot there is no room for the recruit, which sends the archer to
    // the barrack.
    for (auto& slot : MainModel::campData) slot = Troop("Pikeman-1");
    ASSERT_FALSE(MainModel::isUnlockBarrack);

    MainController::RecruitNewUnit(UnitClass::Archer, 1);
    ASSERT_TRUE(Shown(PopupType::UnlockFeature));
    EXPECT_EQ(Name(), "Barrack");
    EXPECT_EQ(Icon(), "icons/barrack");
    EXPECT_EQ(MainModel::featureUnlockId, 2) << "the parked count is back";
    driver_.StepSeconds(0.3);

    ASSERT_TRUE(Close().ok);
    EXPECT_EQ(pointedAt_, std::vector<std::string>{"Barrack"});
    driver_.StepSeconds(0.25);
    EXPECT_FALSE(Shown(PopupType::UnlockFeature));
}

TEST_F(PopupUnlockNewFeatureTest, EachLevelFeatureHasItsNameIconAndPointing) {
    // The default order of the level features: camp 1, shop 2, daily reward 3, spin 5,
    // missions 10, three more spaces 30, three more again 80.
    const struct {
        int id;
        const char* name;
        const char* icon;
        // Battle slots that the announcement adds on opening, before the popup is closed.
        int newSlots;
        // Whether closing the popup asks the tutorial to point at the feature's button.
        bool points;
    } cases[] = {
        {0, "Camp", "icons/camp", 0, true},
        {1, "Shop", "icons/shop", 0, true},
        {2, "DailyReward", "icons/daily-reward", 0, true},
        {3, "Spin", "icons/spin", 0, true},
        {4, "Mission", "icons/mission", 0, false},
        {5, "You've unlocked x3 battle spaces", "icons/extra-space", 3, false},
        {6, "You've unlocked x3 battle spaces", "icons/extra-space", 3, false},
    };
    MainModel::level = 0;  // no level won: each popup shows one feature
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MainModel::featureUnlockId = c.id;
        pointedAt_.clear();
        // Read again for each case because the slots stay: the two extra-space cases add 3 each, 6
        // in all by the end.
        const std::size_t slots = MainModel::activeSlots.size();
        MainController::OpenPopup(PopupType::UnlockFeature);
        EXPECT_EQ(Name(), c.name);
        EXPECT_EQ(Icon(), c.icon);
        EXPECT_EQ(MainModel::activeSlots.size(), slots + static_cast<std::size_t>(c.newSlots));
        EXPECT_EQ(MainModel::featureUnlockId, c.id + 1);
        driver_.StepSeconds(0.3);
        ASSERT_TRUE(Close().ok);
        EXPECT_EQ(pointedAt_.size(), c.points ? 1u : 0u);
        driver_.StepSeconds(0.3);
        EXPECT_FALSE(Shown(PopupType::UnlockFeature));
    }
}

}  // namespace
}  // namespace korvane::testing
