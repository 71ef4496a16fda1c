#include "engine/ui/rect_transform.h"

#include <gtest/gtest.h>

#include "engine/content.h"
#include "engine/render/assets.h"
#include "engine/render/canvas_mapping.h"
#include "engine/render/null_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/world.h"

namespace korvane {
namespace {

void ExpectRect(const RectF& actual, const RectF& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.w, expected.w, 1e-3f);
    EXPECT_NEAR(actual.h, expected.h, 1e-3f);
}

struct LayoutCase {
    const char* name;
    RectF parent;
    Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    RectF expected;
};

class LayoutTest : public testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutTest, PlacesTheRectangleFromAnchorsPivotPositionAndSize) {
    const LayoutCase& c = GetParam();
    ExpectRect(RectTransform::Layout(c.parent, c.anchorMin, c.anchorMax, c.pivot, c.position, c.sizeDelta), c.expected);
}

constexpr RectF kFull{0, 0, 1920, 1080};

INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutTest,
    testing::Values(
        LayoutCase{"Centred", kFull, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 100}, {860, 490, 200, 100}},
        LayoutCase{"CentredMoved", kFull, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {-60, 40}, {200, 100}, {800, 530, 200, 100}},
        LayoutCase{"BottomLeft", kFull, {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}},
        LayoutCase{"TopRight", kFull, {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {1810, 1020, 100, 50}},
        LayoutCase{"PivotOffCentre", kFull, {.5f, .5f}, {.5f, .5f}, {0, 1}, {0, 0}, {100, 50}, {960, 490, 100, 50}},
        LayoutCase{"StretchWithInset", kFull, {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-40, -20}, {20, 10, 1880, 1060}},
        LayoutCase{"StretchMoved", kFull, {0, 0}, {1, 1}, {.5f, .5f}, {5, -5}, {0, 0}, {5, -5, 1920, 1080}},
        LayoutCase{"TopBar", kFull, {0, 1}, {1, 1}, {.5f, 1}, {0, -50}, {0, 100}, {0, 930, 1920, 100}},
        LayoutCase{"HalfWidthBand", kFull, {.25f, .5f}, {.75f, .5f}, {0, .5f}, {0, 0}, {0, 80}, {480, 500, 960, 80}},
        LayoutCase{"InsideAnOffsetParent", {100, 200, 400, 300}, {.5f, 0}, {.5f, 0}, {.5f, 0}, {0, 10}, {50, 50},
                   {275, 210, 50, 50}},
        LayoutCase{"StretchInsideAnOffsetParent", {100, 200, 400, 300}, {0, 0}, {1, .5f}, {0, 0}, {0, 0}, {-100, 0},
                   {100, 200, 300, 150}}),
    [](const testing::TestParamInfo<LayoutCase>& test) { return std::string(test.param.name); });

class PlacementTest : public testing::Test {
protected:
    PlacementTest() : canvas(world.CreateObject("Canvas")) { canvas.AddComponent<Canvas>(); }

    GameObject& Panel(GameObject& parent, const char* name, Vec2 size) {
        GameObject& panel = parent.CreateChild(name);
        panel.AddComponent<RectTransform>().sizeDelta = size;
        return panel;
    }

    World world;
    GameObject& canvas;
};

TEST_F(PlacementTest, ChildrenAreLaidOutInTheirParentsRectangle) {
    GameObject& panel = Panel(canvas, "Panel", {400, 200});
    GameObject& corner = Panel(panel, "Corner", {100, 50});
    auto& layout = *corner.GetComponent<RectTransform>();
    layout.anchorMin = layout.anchorMax = layout.pivot = {0, 0};
    ExpectRect(RectTransform::PlacementOf(panel).CanvasBounds(), {760, 440, 400, 200});
    ExpectRect(RectTransform::PlacementOf(corner).CanvasBounds(), {760, 440, 100, 50});
}

TEST_F(PlacementTest, TheCanvasIsTheWholeReferenceAndTransformPositionsPlayNoPart) {
    canvas.SetLocalPosition({500, 500});
    GameObject& panel = Panel(canvas, "Panel", {400, 200});
    panel.SetLocalPosition({300, 300});
    ExpectRect(RectTransform::PlacementOf(canvas).CanvasBounds(), {0, 0, 1920, 1080});
    ExpectRect(RectTransform::PlacementOf(panel).CanvasBounds(), {760, 440, 400, 200});
}

TEST_F(PlacementTest, ObjectsWithoutARectTransformFillTheirParent) {
    GameObject& panel = Panel(canvas, "Panel", {400, 200});
    GameObject& plain = panel.CreateChild("Plain");
    GameObject& inner = Panel(plain, "Inner", {100, 100});
    ExpectRect(RectTransform::PlacementOf(plain).CanvasBounds(), {760, 440, 400, 200});
    ExpectRect(RectTransform::PlacementOf(inner).CanvasBounds(), {910, 490, 100, 100});
}

TEST_F(PlacementTest, ScaleShrinksAboutThePivotAndCarriesToChildren) {
    GameObject& panel = Panel(canvas, "Panel", {400, 200});
    panel.SetLocalScale({0.5f, 0.5f});
    GameObject& corner = Panel(panel, "Corner", {100, 50});
    auto& layout = *corner.GetComponent<RectTransform>();
    layout.anchorMin = layout.anchorMax = layout.pivot = {0, 0};
    ExpectRect(RectTransform::PlacementOf(panel).CanvasBounds(), {860, 490, 200, 100});
    ExpectRect(RectTransform::PlacementOf(corner).CanvasBounds(), {860, 490, 50, 25});

    // A pivot at the bottom-left keeps that corner in place.
    panel.GetComponent<RectTransform>()->pivot = {0, 0};
    ExpectRect(RectTransform::PlacementOf(panel).CanvasBounds(), {960, 540, 200, 100});
}

TEST_F(PlacementTest, TurnedRectanglesHitTestInTheirOwnFrame) {
    GameObject& bar = Panel(canvas, "Bar", {400, 100});
    bar.SetLocalRotation(90.0f);
    const CanvasPlacement placement = RectTransform::PlacementOf(bar);
    ExpectRect(placement.CanvasBounds(), {910, 340, 100, 400});
    EXPECT_TRUE(placement.Contains({960, 720}));
    EXPECT_FALSE(placement.Contains({1100, 540}));
    const Vec2 centre = placement.CanvasCenter();
    EXPECT_NEAR(centre.x, 960.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 540.0f, 1e-3f);
}

TEST_F(PlacementTest, SetSizeAccountsForStretchedAnchors) {
    GameObject& band = Panel(canvas, "Band", {0, 0});
    auto& layout = *band.GetComponent<RectTransform>();
    layout.anchorMin = {0, 0.5f};
    layout.anchorMax = {1, 0.5f};
    layout.SetSize({1000, 100});
    EXPECT_EQ(layout.sizeDelta, (Vec2{-920, 100}));
    EXPECT_EQ(layout.Size(), (Vec2{1000, 100}));
    layout.Stretch();
    EXPECT_EQ(layout.Size(), (Vec2{1920, 1080}));
}

TEST_F(PlacementTest, QuadsMapLayoutRectanglesToTargetPixels) {
    NullRenderer renderer(960, 540);
    Content content("/nonexistent");
    Assets assets(renderer, content);
    const CanvasMapping mapping = MapCanvas(960, 540);
    const DrawContext context{renderer, assets, mapping.origin, mapping.scale, 1.0f};
    GameObject& panel = Panel(canvas, "Panel", {400, 200});

    TargetQuad quad = RectTransform::PlacementOf(panel).Quad(context);
    EXPECT_EQ(quad.dest, (RectF{380, 220, 200, 100}));
    EXPECT_EQ(quad.pivot, (Vec2{100, 50}));
    EXPECT_EQ(quad.rotation, 0.0f);
    EXPECT_FALSE(quad.flipX);

    // Counter-clockwise on the canvas is clockwise-negative on screen; a negative scale mirrors.
    panel.SetLocalRotation(30.0f);
    panel.SetLocalScale({-1.0f, 1.0f});
    quad = RectTransform::PlacementOf(panel).Quad(context);
    EXPECT_EQ(quad.dest, (RectF{380, 220, 200, 100}));
    EXPECT_EQ(quad.rotation, -30.0f);
    EXPECT_TRUE(quad.flipX);
    EXPECT_FALSE(quad.flipY);

    // A part of the rectangle keeps the object's pivot.
    panel.SetLocalRotation(0.0f);
    panel.SetLocalScale({1.0f, 1.0f});
    quad = RectTransform::PlacementOf(panel).Quad(RectF{760, 440, 100, 100}, context);
    EXPECT_EQ(quad.dest, (RectF{380, 270, 50, 50}));
    EXPECT_EQ(quad.pivot, (Vec2{100, 0}));
}

}  // namespace
}  // namespace korvane
