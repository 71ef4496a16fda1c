/*
 * Drives the tester panel of the home scene: three taps in order open it, and with the right
 * password a typed key and value go into the preference store. Set-up loads the home scene for a
 * level 8 player; the tests then tap and type through the driver and read the panel's message, the
 * model and the store. Storing a value reloads the scene and clearing the data leads to the
 * start-up scene, so pending changes are applied before those results are read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "army/main_controller.h"
#include "battle/game_play_scene.h"
#include "data/game_constant.h"
#include "data/main_model.h"
#include "data/prefs_extension.h"
#include "data/unit_rarity_data.h"
#include "economy/popup_mystery_chest.h"
#include "engine/preference_store.h"
#include "engine/ui/input_field.h"
#include "engine/world.h"
#include "game_world.h"

namespace korvane {
namespace {

constexpr const char* kCheat = "HomeScene/Canvas/cheat";
constexpr const char* kPanel = "HomeScene/Canvas/Popups/Cheat";
const std::string kContent = std::string(kPanel) + "/content";

class TesterPanelTest : public testing::GameWorld {
protected:
    TesterPanelTest() : GameWorld(std::string(KORVANE_BINARY_DIR) + "/content") {}

    void SetUp() override {
        GameWorld::SetUp();
        GamePlayScene::battleResult = BattleResult::None;
        // Turned off here so that the clearing test can see it come back on.
        PopupMysteryChest::isShowFirstTime = false;
        MainModel::featureUnlockId = 7;
        MainModel::level = 8;
        world_.LoadScene(std::string(GameConstant::SCENE_HOME));
        world_.ApplyPendingChanges();
        driver_.StepSeconds(3.5);
    }
    void Tap(const std::string& path) {
        const DriverResult tapped = driver_.Tap(path);
        ASSERT_TRUE(tapped.ok) << path << ": " << tapped.why;
    }
    void Gesture(double pause) {
        for (const char* spot : {"left", "center", "right"}) {
            Tap(std::string(kCheat) + "/" + spot);
            driver_.StepSeconds(pause);
        }
        driver_.StepSeconds(0.5);
    }
    void Fill(const char* key, const char* value, const char* password) {
        const std::pair<const char*, const char*> fields[] = {{"fieldKey", key}, {"fieldValue", value}, {"fieldPass", password}};
        for (const auto& [field, text] : fields) {
            // Emptied first, so text left by an earlier round cannot mix with what is typed; the
            // tap then picks the field that receives the typing.
            world_.Find(kContent + "/" + field)->GetComponent<InputField>()->SetValue("");
            Tap(kContent + "/" + field);
            ASSERT_TRUE(driver_.Type(text).ok) << field;
        }
    }
    std::string Label(const std::string& path) const { return driver_.ReadText(path).value_or("<none>"); }
};

TEST_F(TesterPanelTest, TheGestureOpensThePanelOnlyLeftCentreRightEachWithinASecond) {
    const struct {
        const char* name;
        double pause;
        bool opens;
    } cases[] = {{"quick taps", 0.3, true}, {"a pause over a second", 1.3, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One second is the limit between taps: 0.3 s stays inside it and 1.3 s does not.
        Gesture(c.pause);
        EXPECT_EQ(Active(kPanel), c.opens);
        MainController::ClosePopup(PopupType::Cheat);
        driver_.StepSeconds(0.5);
    }
    Tap(std::string(kCheat) + "/right");
    driver_.StepSeconds(0.5);
    EXPECT_FALSE(Active(kPanel)) << "right alone";
}

TEST_F(TesterPanelTest, TheRightPasswordStoresTheValueAndReloadsTheScene) {
    Gesture(0.3);
    ASSERT_TRUE(Active(kPanel));
    Fill("user-coin", "5000", "wrong");
    Tap(kContent + "/btnOk");
    EXPECT_EQ(Label(kContent + "/msg"), "Password is not correct");
    EXPECT_EQ(world_.Find(kContent + "/fieldKey")->GetComponent<InputField>()->Value(), "") << "the fields are cleared";
    EXPECT_NE(MainModel::totalGold, 5000);

    MainModel::SaveGame();  // the save time is stored as text
    Fill("last-time-access", "5", "tazb");
    Tap(kContent + "/btnOk");
    // The stored type decides: a number typed for a key kept as text is refused with a message,
    // not converted.
    EXPECT_EQ(Label(kContent + "/msg"), "This key holds text, not a number");

    Fill("user-coin", "5000", "tazb");
    Tap(kContent + "/btnOk");
    world_.ApplyPendingChanges();
    driver_.StepSeconds(2.0);
    // Read after the scene has loaded again, so the typed value must have survived the old scene's
    // end and reached both the model and the store.
    EXPECT_EQ(MainModel::totalGold, 5000);
    EXPECT_EQ(PrefsExtension::Store().Read("user-coin").integer, 5000);
    EXPECT_TRUE(Active("HomeScene")) << "the home scene is shown again";
}

TEST_F(TesterPanelTest, ClearingDataStartsANewPlayerAtTheStartUpScene) {
    MainModel::totalGold = 12345;
    MainModel::SaveGame();
    // The remote values came at the start of the run; the level 8 player has the Ninja.
    MainModel::remoteConfigValue.levelUnlockTroops = {{"ninja", 5}};
    UnitRarityData::rare = UnitRarityData::rarePool;
    Gesture(0.3);
    Fill("", "", "tazb");
    Tap(kContent + "/btnClear");
    world_.ApplyPendingChanges();
    EXPECT_EQ(world_.ActiveSceneName(), GameConstant::SCENE_LOADING);
    EXPECT_EQ(MainModel::level, 0) << "a new player";
    EXPECT_NE(MainModel::totalGold, 12345);
    EXPECT_TRUE(PopupMysteryChest::isShowFirstTime);
    driver_.StepFrames(2);
    // The whole pool was set above, so the list must have been built again for level 0, where the
    // Ninja, unlocked at 5, is left out. The check for a non-empty list below rules out a zero
    // count that comes from having no troops at all.
    EXPECT_EQ(std::count(UnitRarityData::rare.begin(), UnitRarityData::rare.end(), UnitClass::Ninja), 0)
        << "a new player's packs give only the troops of level 0";
    EXPECT_FALSE(UnitRarityData::rare.empty());
}

}  // namespace
}  // namespace korvane
