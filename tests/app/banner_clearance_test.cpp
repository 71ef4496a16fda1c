#include <gtest/gtest.h>

#include "game_world.h"
#include "screen_controls.h"

#include <sstream>
#include <string>

#include "data/game_constant.h"
#include "engine/render/scene_walk.h"
#include "engine/ui/canvas_placement.h"
#include "engine/ui/rect_transform.h"

namespace korvane {
namespace {

std::string Describe(const RectF& r) {
    std::ostringstream out;
    out << "x " << r.x << ".." << r.x + r.w << ", y " << r.y << ".." << r.y + r.h;
    return out.str();
}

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

}  // namespace
}  // namespace korvane
