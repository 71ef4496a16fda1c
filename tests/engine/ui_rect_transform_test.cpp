/*
 * Checks how a rectangle gets its place on the 1920x1080 canvas and from there on the render
 * target. Layout does the arithmetic from anchors, pivot, position and size; PlacementOf applies
 * it down the parent chain, adds scale and rotation, and answers bounds and hit tests; Quad turns
 * the result into target pixels. Canvas y runs upwards and target y downwards. Placements follow
 * the current field values, so a test can change a field and ask again. The last group also varies
 * the global Screen and restores it.
 */
#include "engine/ui/rect_transform.h"

#include <gtest/gtest.h>

#include "engine/content.h"
#include "engine/render/assets.h"
#include "engine/render/canvas_mapping.h"
#include "engine/render/null_renderer.h"
#include "engine/screen.h"
#include "engine/ui/canvas.h"
#include "engine/world.h"

namespace korvane {
namespace {

// Allows a small error, as scaling and turning in floats need not give exact numbers.
void ExpectRect(const RectF& actual, const RectF& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.w, expected.w, 1e-3f);
    EXPECT_NEAR(actual.h, expected.h, 1e-3f);
}

// One case for Layout. Position is the offset of the pivot from its anchor point, and sizeDelta is
// added to the distance between the anchors, so it is the whole size only where both anchors
// coincide.
struct LayoutCase {
    const char* name;
    RectF parent;
    Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    RectF expected;
};

class LayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutTest, PlacesTheRectangleFromAnchorsPivotPositionAndSize) {
    const LayoutCase& c = GetParam();
    // Per axis, size = parent size * (anchorMax - anchorMin) + sizeDelta, and start = anchor point
    // + position - pivot * size. TopBar in y: size 0 + 100, start 1080 - 50 - 100 = 930.
    ExpectRect(RectTransform::Layout(c.parent, c.anchorMin, c.anchorMax, c.pivot, c.position, c.sizeDelta), c.expected);
}

constexpr RectF kFull{0, 0, 1920, 1080};

// The case names become part of the test names, so they have to be unique and without spaces.
// StretchWithInset shows a negative sizeDelta: 1920 - 40 = 1880 wide and centred, so 20 stays free
// on either side.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutTest,
    ::testing::Values(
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
    [](const ::testing::TestParamInfo<LayoutCase>& test) { return std::string(test.param.name); });

class PlacementTest : public ::testing::Test {
protected:
    PlacementTest() : canvas(world.CreateObject("Canvas")) { canvas.AddComponent<Canvas>(); }

    // Only the size is set; anchors and pivot keep their defaults, which centre the panel in its
    // parent.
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
    // With anchors and pivot at zero, the corner's bottom-left meets that of the panel, (760,
    // 440), not that of the canvas.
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
    // Plain takes on its parent's rectangle, and Inner is centred in that: 760 + (400 - 100) / 2 =
    // 910.
    ExpectRect(RectTransform::PlacementOf(plain).CanvasBounds(), {760, 440, 400, 200});
    ExpectRect(RectTransform::PlacementOf(inner).CanvasBounds(), {910, 490, 100, 100});
}

TEST_F(PlacementTest, ScaleShrinksAboutThePivotAndCarriesToChildren) {
    GameObject& panel = Panel(canvas, "Panel", {400, 200});
    panel.SetLocalScale({0.5f, 0.5f});
    GameObject& corner = Panel(panel, "Corner", {100, 50});
    auto& layout = *corner.GetComponent<RectTransform>();
    layout.anchorMin = layout.anchorMax = layout.pivot = {0, 0};
    // The pivot is at (960, 540), so half of 400 leaves 960 - 100 = 860. Corner inherits the
    // factor and shrinks to 50x25.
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
    // The bounds are those of the turned bar, 100 wide and 400 high. (1100, 540) would be inside
    // the bar only before the turn.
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
    // The anchors span 1920 across and nothing upwards, so the delta is 1000 - 1920 = -920 in x
    // and the plain 100 in y.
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
    // Half scale, with y counted from the top: the panel's upper edge is at 640, so y = (1080 -
    // 640) / 2 = 220. The pivot is relative to the top-left of dest.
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
    // The part's top edge is at y 540, level with the panel's pivot, so the pivot is 0 down and
    // (960 - 760) / 2 = 100 across.
    EXPECT_EQ(quad.pivot, (Vec2{100, 0}));
}


// On a screen of another shape the canvas stays the safe area, centred: a full-screen
// cover and what stretches along an axis reach the screen's edges, everything else stays
// where it is on 16:9, and a strip anchored to the window sits on the screen's edge.
class WindowShapeLayoutTest : public PlacementTest {
protected:
    // Screen() is global: left changed, it would carry this shape into later tests.
    void SetUp() override { saved_ = Screen(); }
    void TearDown() override { Screen() = saved_; }
    void Use(int width, int height) {
        Screen().width = width;
        Screen().height = height;
    }
    RectTransform& Anchored(GameObject& parent, const char* name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                            Vec2 size) {
        auto& layout = *Panel(parent, name, size).GetComponent<RectTransform>();
        layout.anchorMin = anchorMin;
        layout.anchorMax = anchorMax;
        layout.pivot = pivot;
        return layout;
    }
    static RectF Bounds(const RectTransform& layout) { return layout.Placement().CanvasBounds(); }

private:
    ScreenInfo saved_;
};

TEST_F(WindowShapeLayoutTest, CoversReachTheScreenWhileControlsStayOnTheCanvas) {
    // The canvas is fitted into the screen and the spare room is split between two sides. 1560x720
    // at a scale of 2/3 is 2340 units wide, 420 more than 1920, so x starts at -210; 960x720 at
    // 1/2 is 1440 high, 360 more than 1080, so y starts at -180.
    const struct {
        const char* name;
        int width, height;
        RectF screen;  // in canvas units
    } cases[] = {
        {"16:9", 1280, 720, {0, 0, 1920, 1080}},
        {"19.5:9", 1560, 720, {-210, 0, 2340, 1080}},
        {"4:3", 960, 720, {0, -180, 1920, 1440}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Use(c.width, c.height);
        GameObject& popup = canvas.CreateChild(c.name);
        auto& cover = Anchored(popup, "cover", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0});
        popup.AddComponent<RectTransform>().Stretch();
        auto& band = Anchored(popup, "band", {0, .5f}, {1, .5f}, {.5f, .5f}, {0, 100});
        auto& corner = Anchored(popup, "corner", {1, 1}, {1, 1}, {1, 1}, {100, 50});
        auto& inCover = Anchored(cover.Object(), "inCover", {0, 0}, {0, 0}, {0, 0}, {100, 50});
        auto& banner = Anchored(popup, "banner", {.5f, 0}, {.5f, 0}, {.5f, 0}, {728, 90});
        banner.anchorToWindow = true;

        ExpectRect(Bounds(cover), c.screen);
        ExpectRect(Bounds(band), {c.screen.x, 490, c.screen.w, 100});
        ExpectRect(Bounds(corner), {1820, 1030, 100, 50});
        // A cover's children are laid out from the canvas rectangle, not the widened one, so this
        // stays at (0, 0).
        ExpectRect(Bounds(inCover), {0, 0, 100, 50});
        // Centred across at 960 - 364 = 596, with its bottom on the screen's edge instead of the
        // canvas's.
        ExpectRect(Bounds(banner), {596, c.screen.y, 728, 90});
        // Touches land where the pictures are.
        EXPECT_TRUE(cover.Placement().Contains({c.screen.x + 1, c.screen.y + 1}));
    }
}

}  // namespace
}  // namespace korvane
