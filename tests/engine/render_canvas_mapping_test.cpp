/*
 * Checks how the fixed 1920x1080 canvas, whose y goes up, is fitted into a target of another
 * shape, whose y goes down. Three parameterised tests run over one table of target sizes: canvas
 * to target, there and back, and the target's extent in canvas units. A new target size needs one
 * row in the table to be covered by all three.
 */
#include "engine/render/canvas_mapping.h"

#include <gtest/gtest.h>

namespace korvane {
namespace {

struct LetterboxCase {
    const char* name;
    int width, height;
    float scale;
    RectF area;  // the canvas in target pixels
};

class LetterboxTest : public ::testing::TestWithParam<LetterboxCase> {};

TEST_P(LetterboxTest, FitsTheCanvasCentredWithBarsOnTheLongSide) {
    const LetterboxCase& c = GetParam();
    // The smaller of the two ratios sets the scale. For 1024x768 they are 1024/1920 = 0.533 and
    // 768/1080 = 0.711, so the canvas becomes 1024x576 and the 192 pixels left over split into
    // bars of 96.
    const CanvasMapping mapping = MapCanvas(c.width, c.height);
    EXPECT_NEAR(mapping.scale, c.scale, 1e-4f);
    const RectF area = mapping.TargetRect();
    EXPECT_NEAR(area.x, c.area.x, 0.01f);
    EXPECT_NEAR(area.y, c.area.y, 0.01f);
    EXPECT_NEAR(area.w, c.area.w, 0.01f);
    EXPECT_NEAR(area.h, c.area.h, 0.01f);
    // The canvas's corners land on the area's corners; y goes up on the canvas.
    const Vec2 bottomLeft = mapping.ToTarget(Vec2{0.0f, 0.0f});
    const Vec2 topRight = mapping.ToTarget(Vec2{kCanvasWidth, kCanvasHeight});
    EXPECT_NEAR(bottomLeft.x, c.area.x, 0.01f);
    EXPECT_NEAR(bottomLeft.y, c.area.y + c.area.h, 0.01f);
    EXPECT_NEAR(topRight.x, c.area.x + c.area.w, 0.01f);
    EXPECT_NEAR(topRight.y, c.area.y, 0.01f);
}

TEST_P(LetterboxTest, MousePixelsComeBackAsTheCanvasPointsTheyShow) {
    const LetterboxCase& c = GetParam();
    const CanvasMapping mapping = MapCanvas(c.width, c.height);
    for (const Vec2 p : {Vec2{0, 0}, Vec2{960, 540}, Vec2{1919, 3}, Vec2{12.5f, 1079}}) {
        const Vec2 back = mapping.ToCanvas(mapping.ToTarget(p));
        EXPECT_NEAR(back.x, p.x, 0.01f);
        EXPECT_NEAR(back.y, p.y, 0.01f);
    }
    // The target's centre is the canvas's centre.
    const Vec2 centre = mapping.ToCanvas({static_cast<float>(c.width) / 2, static_cast<float>(c.height) / 2});
    EXPECT_NEAR(centre.x, 960.0f, 0.01f);
    EXPECT_NEAR(centre.y, 540.0f, 0.01f);
}

TEST_P(LetterboxTest, TheWholeTargetInCanvasUnitsHoldsTheCanvasCentred) {
    const LetterboxCase& c = GetParam();
    const CanvasMapping mapping = MapCanvas(c.width, c.height);
    // In canvas units with y going up, so whole.y + whole.h is the top. At 1024x768 a bar of 96
    // pixels is 180 units, which makes this {0, -180, 1920, 1440}.
    const RectF whole = mapping.TargetInCanvas(c.width, c.height);
    // Its corners are the target's corners.
    const Vec2 topLeft = mapping.ToTarget(Vec2{whole.x, whole.y + whole.h});
    const Vec2 bottomRight = mapping.ToTarget(Vec2{whole.x + whole.w, whole.y});
    EXPECT_NEAR(topLeft.x, 0.0f, 0.01f);
    EXPECT_NEAR(topLeft.y, 0.0f, 0.01f);
    EXPECT_NEAR(bottomRight.x, static_cast<float>(c.width), 0.01f);
    EXPECT_NEAR(bottomRight.y, static_cast<float>(c.height), 0.01f);
    // The canvas lies inside it with equal margins on either side.
    EXPECT_NEAR(whole.x, kCanvasWidth - (whole.x + whole.w), 0.01f);
    EXPECT_NEAR(whole.y, kCanvasHeight - (whole.y + whole.h), 0.01f);
    EXPECT_LE(whole.x, 0.01f);
    EXPECT_LE(whole.y, 0.01f);
}

// The last argument names each run after its case, so the names must be unique and hold plain
// letters, digits or underscores, as GoogleTest asks.
INSTANTIATE_TEST_SUITE_P(
    Targets, LetterboxTest,
    ::testing::Values(LetterboxCase{"Reference", 1920, 1080, 1.0f, {0, 0, 1920, 1080}},
                    LetterboxCase{"Hd720", 1280, 720, 2.0f / 3.0f, {0, 0, 1280, 720}},
                    LetterboxCase{"FourByThree", 1024, 768, 1024.0f / 1920.0f, {0, 96, 1024, 576}},
                    LetterboxCase{"TwentyOneByNine", 2560, 1080, 1.0f, {320, 0, 1920, 1080}},
                    LetterboxCase{"UltraWide", 3440, 1440, 1440.0f / 1080.0f, {440, 0, 2560, 1440}},
                    LetterboxCase{"Portrait", 1080, 1920, 0.5625f, {0, 656.25f, 1080, 607.5f}}),
    [](const ::testing::TestParamInfo<LetterboxCase>& test) { return std::string(test.param.name); });

TEST(CanvasMappingTest, CanvasRectanglesTurnIntoTopLeftTargetRectangles) {
    const CanvasMapping mapping = MapCanvas(960, 540);
    // The scale is 0.5. The rectangle's top edge is at canvas y 200 + 400 = 600, which is 300
    // pixels up from the target's bottom, so it turns into y 540 - 300 = 240.
    const RectF target = mapping.ToTarget(RectF{100, 200, 300, 400});
    EXPECT_EQ(target, (RectF{50, 540 - 300, 150, 200}));
}

}  // namespace
}  // namespace korvane
