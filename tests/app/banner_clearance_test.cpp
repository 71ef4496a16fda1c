#include <gtest/gtest.h>

#include "game_world.h"
#include "screen_controls.h"

#include <sstream>
#include <string>

#include "data/game_constant.h"
#include "engine/render/scene_walk.h"
#include "engine/screen.h"
#include "engine/ui/canvas_placement.h"
#include "engine/ui/rect_transform.h"

namespace korvane {
namespace {

std::string Describe(const RectF& r) {
    std::ostringstream out;
    out << "x " << r.x << ".." << r.x + r.w << ", y " << r.y << ".." << r.y + r.h;
    return out.str();
}

bool Holds(const RectF& outer, const RectF& r) {
    constexpr float kSlack = 0.5f;
    return r.x >= outer.x - kSlack && r.y >= outer.y - kSlack && r.x + r.w <= outer.x + outer.w + kSlack &&
           r.y + r.h <= outer.y + outer.h + kSlack;
}

// The whole screen, margins beside or above and below the canvas included.
bool CoversTheCanvas(const RectF& r) {
    const RectF canvas = CanvasPlacement::Root().rect;
    return r.x <= canvas.x && r.y <= canvas.y && r.x + r.w >= canvas.x + canvas.w && r.y + r.h >= canvas.y + canvas.h;
}

// The banner strip lies over the bottom of the screen: a control under it cannot be
// touched. Every control of the shipped home and battle scenes and their popups, hidden
// ones included, is laid out where the popups show it at full size.
class BannerClearanceTest : public testing::GameWorld {
protected:
    BannerClearanceTest() : GameWorld(std::string(KORVANE_BINARY_DIR) + "/content") {}

    void Open(std::string_view scene) {
        world_.LoadScene(std::string(scene));
        world_.ApplyPendingChanges();
        driver_.StepSeconds(2.0);
    }
};

TEST_F(BannerClearanceTest, NoControlOfTheHomeAndBattleScreensLiesUnderTheBanner) {
    Open(GameConstant::SCENE_HOME);
    const GameObject* strip = world_.Find("AdBanner/banner");
    ASSERT_TRUE(strip && strip->ActiveInHierarchy()) << "the home screen shows the banner";
    const RectF banner = RectTransform::PlacementOf(*strip).CanvasBounds();

    for (std::string_view scene : {GameConstant::SCENE_HOME, GameConstant::SCENE_GAME}) {
        Open(scene);
        int checked = 0;
        for (const auto& root : world_.ActiveScene().Roots())
            for (const GameObject* control : ControlsIn(*root)) {
                const RectF bounds = RectTransform::PlacementOf(*control).CanvasBounds();
                // A full-screen cover (a blocker, a tutorial mask, the start panel) is no
                // control placed on the screen.
                if (CoversTheCanvas(bounds)) continue;
                ++checked;
                const RectF overlap = SceneWalk::Intersect(bounds, banner);
                EXPECT_FALSE(overlap.w > 0.0f && overlap.h > 0.0f)
                    << control->Path() << " (" << Describe(bounds) << ") lies under the banner (" << Describe(banner) << ")";
            }
        EXPECT_GT(checked, 10) << scene;
    }
}

// On a 19.5:9 phone the margins beside the canvas may hold the camera notch and round
// corners; on a 4:3 tablet the banner moves to the screen's bottom edge, below the canvas.
// Controls stay on the canvas, clear of the banner, at either shape.
class ScreenShapeClearanceTest : public BannerClearanceTest {
protected:
    void SetUp() override {
        BannerClearanceTest::SetUp();
        saved_ = Screen();
    }
    void TearDown() override {
        Screen() = saved_;
        BannerClearanceTest::TearDown();
    }

private:
    ScreenInfo saved_;
};

TEST_F(ScreenShapeClearanceTest, ControlsStayOnTheCanvasAndClearOfTheBannerAtPhoneAndTabletShapes) {
    const struct {
        int width, height;
        float bannerBottom;  // canvas units
    } shapes[] = {{1560, 720, 0.0f}, {960, 720, -180.0f}};
    for (const auto& shape : shapes) {
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        Screen().width = shape.width;
        Screen().height = shape.height;
        Open(GameConstant::SCENE_HOME);
        const GameObject* strip = world_.Find("AdBanner/banner");
        ASSERT_TRUE(strip && strip->ActiveInHierarchy());
        const RectF banner = RectTransform::PlacementOf(*strip).CanvasBounds();
        EXPECT_NEAR(banner.y, shape.bannerBottom, 0.5f) << "the banner stands on the screen's bottom edge";

        for (std::string_view scene : {GameConstant::SCENE_HOME, GameConstant::SCENE_GAME}) {
            Open(scene);
            for (const auto& root : world_.ActiveScene().Roots())
                for (const GameObject* control : ControlsIn(*root)) {
                    const RectF bounds = RectTransform::PlacementOf(*control).CanvasBounds();
                    if (CoversTheCanvas(bounds)) continue;
                    EXPECT_TRUE(Holds(CanvasPlacement::Root().safe, bounds))
                        << control->Path() << " (" << Describe(bounds) << ") leaves the canvas";
                    const RectF overlap = SceneWalk::Intersect(bounds, banner);
                    EXPECT_FALSE(overlap.w > 0.0f && overlap.h > 0.0f)
                        << control->Path() << " (" << Describe(bounds) << ") lies under the banner";
                }
        }
    }
}

}  // namespace
}  // namespace korvane
