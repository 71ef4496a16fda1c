/*
 * Draws the recruit and barrack popups to picture files at chosen moments of one played sequence.
 * The world and its input come from the popup fixture; this one adds skeleton poses, a background
 * and an offscreen renderer. Each picture shows the state that the taps and timed steps before it
 * have left, so their order decides what is seen.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/screen_front_end.h"
#include "army/popup_barrack.h"
#include "army_popup_world.h"
#include "data/main_model.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "picture_folder.h"

namespace korvane::testing {
namespace {

// Pictures for the eye, not golden images: the recruit popup, a revealed troop, the
// barrack and its tutorial over the home yard, as army-popup-<moment>.png. The test only
// checks that they are drawn and written; set KORVANE_PICTURES_DIR=<folder> to keep them.
class ArmyPopupPicturesTest : public ArmyPopupWorld {
protected:
    void SetUp() override {
        ArmyPopupWorld::SetUp();
        world_.SetPosesSkeletons(true);
        GameObject& background = world_.Find("Canvas")->CreateChild("background");
        background.AddComponent<RectTransform>().Stretch();
        background.AddComponent<Image>("home/background");
        // Index 0 puts the yard before its siblings, which are drawn in order, so the popups lie
        // over it.
        background.SetSiblingIndex(0);
        screen_ = ScreenFrontEnd::Offscreen(content_, 1280, 720);
    }

    void Picture(const std::string& moment) {
        // A null renderer fails here, before it is used.
        ASSERT_TRUE(screen_);
        const std::string file = (pictures_ / ("army-popup-" + moment + ".png")).string();
        EXPECT_TRUE(screen_->Screenshot(world_, file).ok) << file;
    }

    std::unique_ptr<ScreenFrontEnd> screen_;
    PictureFolder pictures_{"army-popup-pictures"};
};

TEST_F(ArmyPopupPicturesTest, RecruitAndBarrackAreDrawnForTheEye) {
    MainModel::level = 10;
    MainModel::totalGold = 3000;
    MainModel::isFirstTimeOpenUnitPack = false;
    Open(PopupType::RecruitCamp);
    Picture("recruit");
    Tap(Path("RecruitCamp", "content/packs/packCommon/btnBuy"));
    // The reveal is caught 0.2 s after the purchase, while it is still on; the result is taken 1.2
    // s after it.
    driver_.StepSeconds(0.2);
    Picture("reveal");
    driver_.StepSeconds(1.0);
    Picture("result");
    MainController::ClosePopup(PopupType::RecruitCamp);
    driver_.StepSeconds(0.5);

    MainModel::barrackData.clear();
    for (const char* troop : {"Archer-3", "SwordMan-1", "Gandalf-2", "Archer-3", "Viking-7", "Orc-1", "Ninja-4"})
        MainModel::barrackData.push_back(Troop(troop));
    MainModel::isFirstTimeOpenBarrack = true;
    Open(PopupType::Barrack);
    driver_.StepSeconds(0.3);
    Picture("barrack-tutorial-1");
    Tap(Path("Barrack", "content/troops/list/Content/card-2"));
    driver_.StepSeconds(0.3);
    Picture("barrack-tutorial-2");
    Tap(Path("Barrack", "content/btnDeploy"));
    // Deploying hides the popup, so cancelling brings it back for the last picture, now without
    // the tutorial.
    ComponentAt<PopupBarrack>(std::string(kPopups) + "/Barrack").CancelDeployOnClick();
    driver_.StepSeconds(0.3);
    Picture("barrack");
}

}  // namespace
}  // namespace korvane::testing
