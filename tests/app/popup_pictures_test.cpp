/*
 * Opens the popups one at a time over the home scene of level 12, draws each to an offscreen
 * screen and writes it as a picture. The fixture loads the scene once, and Picture opens, waits,
 * saves and closes, so all the pictures share one world and model.
 */
#include <gtest/gtest.h>

#include "game_world.h"

#include <memory>
#include <string>
#include <vector>

#include "app/scene_wiring.h"
#include "app/screen_front_end.h"
#include "army/main_controller.h"
#include "data/game_constant.h"
#include "data/main_model.h"
#include "data/prefs_extension.h"
#include "data/reward_config.h"
#include "data/startup_data.h"
#include "engine/content.h"
#include "engine/fixed_stepper.h"
#include "engine/log.h"
#include "engine/preference_store.h"
#include "engine/test_driver.h"
#include "engine/world.h"
#include "picture_folder.h"

namespace korvane {
namespace {

// Pictures for the eye, not golden images: the home popups over the home scene, as
// popup-<type>.png. The test only checks that they are drawn and written; set
// KORVANE_PICTURES_DIR=<folder> to keep them.
class PopupPicturesTest : public testing::GameWorld {
protected:
    PopupPicturesTest() : GameWorld(std::string(KORVANE_BINARY_DIR) + "/content") {}

    void SetUp() override {
        GameWorld::SetUp();
        world_.SetPosesSkeletons(true);
        MainModel::level = 12;
        world_.LoadScene(std::string(GameConstant::SCENE_HOME));
        world_.ApplyPendingChanges();
        driver_.StepSeconds(2.0);
        // Made last, once the scene has settled. It can come back empty, which Picture checks
        // before drawing.
        screen_ = ScreenFrontEnd::Offscreen(content_, 1280, 720);
    }

    // The data must have the type its popup expects: nothing for most, a troop for UnlockUnit, a
    // list of rewards for Congratulation.
    void Picture(PopupType type, const std::any& data) {
        ASSERT_TRUE(screen_);
        MainController::OpenPopup(type, data);
        // Lets the popup finish opening; the wait after closing keeps it out of the next picture.
        driver_.StepSeconds(0.6);
        const std::string file = (pictures_ / ("popup-" + std::string(ToString(type)) + ".png")).string();
        EXPECT_TRUE(screen_->Screenshot(world_, file).ok) << file;
        MainController::ClosePopup(type);
        driver_.StepSeconds(0.5);
    }

    std::unique_ptr<ScreenFrontEnd> screen_;
    PictureFolder pictures_{"popup-pictures"};
};

TEST_F(PopupPicturesTest, EveryHomePopupIsDrawnForTheEye) {
    Picture(PopupType::LevelInfo, {});
    // The unlock popup takes no data and gets its feature from the model, so this goes first.
    MainModel::featureUnlockId = 1;
    Picture(PopupType::UnlockFeature, {});
    Picture(PopupType::UnlockUnit, MainModel::unitSystem.TryFind("Archer-3"));
    std::vector<RewardConfig> rewards = {RewardConfig::ParseString("500-gold"), RewardConfig::ParseString("20-diamond"),
                                         RewardConfig::ParseString("Gandalf-2")};
    Picture(PopupType::Congratulation, rewards);
    Picture(PopupType::DailyReward, {});
    Picture(PopupType::Spin, {});
    Picture(PopupType::Mission, {});
    MainModel::keyCount = 3;
    Picture(PopupType::Treasure, {});
    Picture(PopupType::MysteryChest, {});
    // The offers are set just for this popup and reset after it, so the next one is drawn without
    // them.
    MainModel::listItemOffer = std::vector<ItemOfferConfig>{ItemOfferConfig("1-Archer-2"), ItemOfferConfig("1-Ninja-1"),
                                                            ItemOfferConfig("1-Gandalf-1")};
    Picture(PopupType::FlashTroop, {});
    MainModel::listItemOffer.reset();
    Picture(PopupType::VIPReward, {});
}

}  // namespace
}  // namespace korvane
