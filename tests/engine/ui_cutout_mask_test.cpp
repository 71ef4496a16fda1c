#include "engine/ui/cutout_mask.h"

#include <gtest/gtest.h>

#include "engine/ui/ui_raycaster.h"
#include "ui_fixture.h"

namespace korvane {
namespace {

TEST(CutoutMask, FrameSurroundsTheHoleAndClampsToTheCover) {
    const RectF outer{0, 0, 100, 50};
    const struct {
        RectF hole;
        std::array<RectF, 4> bands;  // bottom, top, left, right
    } cases[] = {
        {{40, 10, 20, 20}, {RectF{0, 0, 100, 10}, RectF{0, 30, 100, 20}, RectF{0, 10, 40, 20}, RectF{60, 10, 40, 20}}},
        // A hole past the cover's edge leaves no band on that side.
        {{90, 40, 30, 30}, {RectF{0, 0, 100, 40}, RectF{0, 50, 100, 0}, RectF{0, 40, 90, 10}, RectF{100, 40, 0, 10}}},
    };
    for (const auto& c : cases) EXPECT_EQ(CutoutMaskUI::Frame(outer, c.hole), c.bands);
}

class CutoutMaskTest : public testing::Test, protected testing_support::UiFixture {};

TEST_F(CutoutMaskTest, OnlyWhatShowsThroughTheHoleTakesTouches) {
    GameObject& shop = Panel(canvas, "btnShop", {200, 100}, {-400, 0});
    GameObject& play = Panel(canvas, "btnPlay", {200, 100}, {400, 0});
    GameObject& cover = Box(canvas, "mask", {1920, 1080});
    CutoutMaskUI& mask = cover.AddComponent<CutoutMaskUI>();
    UiRaycaster raycaster;

    EXPECT_EQ(raycaster.Hit(world, CanvasCenterOf(play)), &cover) << "no hole yet: the cover takes everything";
    mask.SetHole(&play);
    EXPECT_EQ(raycaster.Hit(world, CanvasCenterOf(play)), &play);
    EXPECT_EQ(raycaster.Hit(world, CanvasCenterOf(shop)), &cover);
    EXPECT_NE(raycaster.Hit(world, CanvasCenterOf(play) + Vec2{110, 0}), &cover) << "the padding lets touches through";

    play.SetActive(false);
    EXPECT_EQ(raycaster.Hit(world, CanvasCenterOf(play)), &cover) << "a hidden target closes the hole";
}

}  // namespace
}  // namespace korvane
