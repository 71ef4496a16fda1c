#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/screen_front_end.h"
#include "camp_fixture.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "picture_folder.h"

namespace korvane::testing {
namespace {

// Pictures for the eye, not golden images: the camp on the home yard, idle, with a troop
// held up and just after a merge, as camp-<moment>.png. The test only checks that they
// are drawn and written; set KORVANE_PICTURES_DIR=<folder> to keep them.
class CampPicturesTest : public CampTest {
protected:
    void SetUp() override {
        CampTest::SetUp();
        world_->SetPosesSkeletons(true);
        screen_ = ScreenFrontEnd::Offscreen(content_, 1280, 720);
    }

    void Picture(const std::string& moment) {
        ASSERT_TRUE(screen_);
        const std::string file = (pictures_ / ("camp-" + moment + ".png")).string();
        EXPECT_TRUE(screen_->Screenshot(*world_, file).ok) << file;
    }

    std::unique_ptr<ScreenFrontEnd> screen_;
    PictureFolder pictures_{"camp-pictures"};
};

TEST_F(CampPicturesTest, TheCampIsDrawnIdleWhileDraggingAndAfterAMergeForTheEye) {
    PlaceOnly({{0, "Archer-2"}, {1, "SwordMan-5"}, {2, "Gandalf-3"}, {5, "IronGuard-7"}, {6, "Ninja-1"},
               {7, "Archer-2"}, {10, "Orc-1"}, {11, "Pikeman-10"}});
    Open([](GameObject& canvas) {
        GameObject& background = canvas.CreateChild("background");
        background.AddComponent<RectTransform>().Stretch();
        background.AddComponent<Image>("home/background");
    });
    Step(30);
    Picture("idle");

    Finger finger(*world_, 0);
    finger.Down(SlotObject(0));
    Step();
    finger.MoveOver(SlotObject(12));
    Step(20);
    Picture("drag");

    finger.MoveOver(SlotObject(7));
    Step();
    finger.Up();
    Step(6);
    Picture("merge");
}

}  // namespace
}  // namespace korvane::testing
