/*
 * Checks a cover with a round hole from two sides: the mesh that draws it and the touches it lets
 * through. The first test calls the static Cover function on plain shapes, without a world, and
 * adds up triangle areas. The second lays the mask over two panels and asks UiRaycaster which
 * object a point hits as the hole's target is set and then hidden.
 */
#include "engine/ui/cutout_mask.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/ui_raycaster.h"
#include "ui_fixture.h"

namespace korvane {
namespace {

// Half the absolute cross product of two sides. The absolute value makes the winding irrelevant,
// so triangles that overlap add to the sum instead of cancelling out.
float TriangleArea(Vec2 a, Vec2 b, Vec2 c) { return std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2; }

// The cover's triangles fill the cover but the hole, whatever part of the hole lies on it.
TEST(CutoutMask, TheCoverFillsAllButTheRoundHole) {
    const RectF outer{0, 0, 1000, 600};
    constexpr float kPi = 3.14159265f;
    const struct {
        const char* name;
        CutoutMaskUI::Ellipse hole;
        // The part of the hole that lies on the cover. A whole ellipse is pi * 100 * 60, about
        // 18850 of the cover's 600000; with its centre next to a corner about a quarter of it
        // remains, and far outside nothing does.
        float clearArea;
    } cases[] = {
        {"in the middle", {{500, 300}, {100, 60}}, kPi * 100 * 60},
        {"a quarter past the corner", {{1, 1}, {100, 60}}, kPi * 100 * 60 / 4},
        {"off the cover", {{-500, 300}, {100, 60}}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CutoutMaskUI::Mesh mesh = CutoutMaskUI::Cover(outer, c.hole);
        ASSERT_EQ(mesh.points.size(), mesh.opacity.size());
        float covered = 0;
        // Three indices in a row name the corners of one triangle.
        for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            const auto at = [&](std::size_t k) { return mesh.points[static_cast<std::size_t>(mesh.indices[i + k])]; };
            covered += TriangleArea(at(0), at(1), at(2));
        }
        EXPECT_NEAR(covered, outer.w * outer.h - c.clearArea, 0.01f * outer.w * outer.h);
        for (std::size_t i = 0; i < mesh.points.size(); ++i) {
            const Vec2 p = mesh.points[i];
            EXPECT_TRUE(p.x >= -0.01f && p.x <= 1000.01f && p.y >= -0.01f && p.y <= 600.01f) << p.x << "," << p.y;
            // Clear only on the hole's edge (or where the cover ends first).
            const float dx = (p.x - c.hole.center.x) / c.hole.radii.x, dy = (p.y - c.hole.center.y) / c.hole.radii.y;
            const bool onCoverEdge = p.x < 0.01f || p.x > 999.99f || p.y < 0.01f || p.y > 599.99f;
            // dx and dy are measured in radii, so their length is 1 on the hole's edge: in the
            // first case the point (600, 300) gives (1, 0). A hole that runs past the cover is cut
            // at the border, so clear points may lie there too.
            if (mesh.opacity[i] == 0.0f) {
                EXPECT_TRUE(onCoverEdge || std::abs(std::sqrt(dx * dx + dy * dy) - 1.0f) < 0.001f) << p.x << "," << p.y;
            }
        }
    }
}

class CutoutMaskTest : public ::testing::Test, protected testing_support::UiFixture {};

TEST_F(CutoutMaskTest, OnlyWhatShowsThroughTheHoleTakesTouches) {
    GameObject& shop = Panel(canvas, "btnShop", {200, 100}, {-400, 0});
    GameObject& play = Panel(canvas, "btnPlay", {200, 100}, {400, 0});
    // Made after both buttons and as large as the canvas, so it lies over them and would take
    // their touches.
    GameObject& cover = Box(canvas, "mask", {1920, 1080});
    CutoutMaskUI& mask = cover.AddComponent<CutoutMaskUI>();
    UiRaycaster raycaster;

    EXPECT_EQ(raycaster.Hit(world, CanvasCenterOf(play)), &cover) << "no hole yet: the cover takes everything";
    mask.SetHole(&play);
    EXPECT_EQ(raycaster.Hit(world, CanvasCenterOf(play)), &play);
    EXPECT_EQ(raycaster.Hit(world, CanvasCenterOf(shop)), &cover);
    // The button reaches 100 to each side, so 110 is outside it but still inside the hole. Nothing
    // lies beneath at that point, so the check is only that the cover is not hit.
    EXPECT_NE(raycaster.Hit(world, CanvasCenterOf(play) + Vec2{110, 0}), &cover) << "the padding lets touches through";
    // (95, 45) is just inside the button's corner at (100, 50). An ellipse that merely touched the
    // button's sides would cut this point off, so the hole must be larger than the button.
    EXPECT_NE(raycaster.Hit(world, CanvasCenterOf(play) + Vec2{95, 45}), &cover) << "the hole takes in the corners";
    EXPECT_EQ(raycaster.Hit(world, CanvasCenterOf(play) + Vec2{0, 150}), &cover) << "the hole is round, not wide";

    // The target stays set while hidden, so the mask has to follow its active state and not just
    // the pointer.
    play.SetActive(false);
    EXPECT_EQ(raycaster.Hit(world, CanvasCenterOf(play)), &cover) << "a hidden target closes the hole";
}

}  // namespace
}  // namespace korvane
