/*
 * Checks text from pure layout arithmetic up to the texture calls a label makes. The layout tests
 * call the alignment, wrapping and counting functions directly with made-up sizes. The label tests
 * draw one Text straight into the fixture's recording renderer, without stepping the world, and
 * read back the destination rectangle, the tint and the number of live textures. The render count
 * separates draws that reuse a texture from draws that make a new one.
 */
#include "engine/text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/render/canvas_mapping.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_layout.h"
#include "ui_fixture.h"

namespace korvane {
namespace {

using testing_support::DrawCall;

// One pairing of alignments with the top left corner expected for the block.
struct AlignCase {
    HAlign horizontal;
    VAlign vertical;
    Vec2 at;
};

TEST(TextLayoutTest, BlocksAlignInsideTheirBox) {
    // A 50x30 block leaves 150x70 of this box free. Centring adds half of that, giving x 10 + 75 =
    // 85 and y 20 + 35 = 55, while right and bottom add it whole, giving 160 and 90.
    const RectF box{10, 20, 200, 100};
    const AlignCase cases[] = {
        {HAlign::Left, VAlign::Top, {10, 20}},     {HAlign::Center, VAlign::Top, {85, 20}},
        {HAlign::Right, VAlign::Top, {160, 20}},   {HAlign::Left, VAlign::Middle, {10, 55}},
        {HAlign::Center, VAlign::Middle, {85, 55}}, {HAlign::Right, VAlign::Middle, {160, 55}},
        {HAlign::Left, VAlign::Bottom, {10, 90}},  {HAlign::Center, VAlign::Bottom, {85, 90}},
        {HAlign::Right, VAlign::Bottom, {160, 90}},
    };
    for (const AlignCase& c : cases) {
        const RectF block = AlignBlock(box, {50, 30}, c.horizontal, c.vertical);
        EXPECT_EQ(block, (RectF{c.at.x, c.at.y, 50, 30}))
            << static_cast<int>(c.horizontal) << "," << static_cast<int>(c.vertical);
    }
    // A block wider than its box overflows evenly when centred.
    EXPECT_EQ(AlignBlock(box, {300, 30}, HAlign::Center, VAlign::Top).x, -40.0f);
    // Line offsets are relative to the block, not the canvas: 60 units are free, so the centre
    // starts at 30 and the right at 60.
    EXPECT_EQ(AlignLine(100, 40, HAlign::Left), 0.0f);
    EXPECT_EQ(AlignLine(100, 40, HAlign::Center), 30.0f);
    EXPECT_EQ(AlignLine(100, 40, HAlign::Right), 60.0f);
}

TEST(TextLayoutTest, LinesBreakBetweenWordsToFitAndAtLineBreaks) {
    // A fixed width of ten per byte makes the limits easy to follow: at 100, "the quick" takes 90
    // and fits, while adding " brown" would need 150.
    const MeasureText tenEach = [](std::string_view s) { return 10.0f * static_cast<float>(s.size()); };
    using Lines = std::vector<std::string>;
    EXPECT_EQ(WrapLines("the quick brown fox", 100, tenEach), (Lines{"the quick", "brown fox"}));
    // A width of 0 means no wrapping; explicit line breaks still split the text, as the next case
    // shows.
    EXPECT_EQ(WrapLines("the quick brown fox", 0, tenEach), (Lines{"the quick brown fox"}));
    EXPECT_EQ(WrapLines("a\nb c", 0, tenEach), (Lines{"a", "b c"}));
    // The long word measures 120 against a limit of 60 and is kept whole on a line of its own
    // rather than cut.
    EXPECT_EQ(WrapLines("tiny enormousword end", 60, tenEach), (Lines{"tiny", "enormousword", "end"}));
    // Empty input still yields one empty line, not an empty list.
    EXPECT_EQ(WrapLines("", 60, tenEach), (Lines{""}));
    EXPECT_EQ(WrapLines("one\n\ntwo", 60, tenEach), (Lines{"one", "", "two"}));
}

TEST(TextLayoutTest, CountsCharactersNotBytes) {
    EXPECT_EQ(CodePointCount("abc"), 3);
    EXPECT_EQ(CodePointCount("n\xC3\xA9"), 2);          // né
    EXPECT_EQ(CodePointCount("\xE2\x82\xAC" "5"), 2);   // €5
    // The string has two characters in three bytes. At size 20 the expected 20 is half the font
    // size per character; counting bytes would give 30.
    EXPECT_FLOAT_EQ(ApproximateWidth("n\xC3\xA9", 20), 20.0f);
}

// A 400x100 label centred on the reference canvas, drawn at reference size.
class TextTest : public ::testing::Test, protected testing_support::UiFixture {
protected:
    TextTest() : label(Box(canvas, "labelScore", {400, 100})), text(label.AddComponent<Text>("Hi")) {
        text.margins = {10, 10, 10, 10};
    }

    // Draws the label alone and returns its single texture call. Clearing the old calls first
    // makes the count cover this draw only. With nothing drawn it records a failure and returns a
    // default call, so the test goes on without reading an empty list.
    DrawCall DrawOnce() {
        renderer.calls.clear();
        const CanvasMapping mapping = MapCanvas(renderer.Width(), renderer.Height());
        text.Draw(DrawContext{renderer, assets, mapping.origin, mapping.scale, alpha});
        const auto drawn = renderer.Of(DrawCall::Texture);
        EXPECT_EQ(drawn.size(), 1u);
        return drawn.empty() ? DrawCall{} : drawn[0];
    }

    // Must stay declared before text, because members are initialised in declaration order and
    // text is added to this object.
    GameObject& label;
    Text& text;
    // Opacity handed down through the draw context, standing for that of the surrounding groups.
    float alpha = 1.0f;
};

TEST_F(TextTest, TheBlockSitsInTheRectangleLessItsMarginsAsAligned) {
    // The rectangle is x 760..1160 and target y 490..590.
    text.align = HAlign::Left;
    text.valign = VAlign::Top;
    DrawCall call = DrawOnce();
    // A zero width would let the position checks below pass or fail for the wrong reason, so stop
    // here.
    ASSERT_GT(call.dest.w, 0.0f);
    // The margins of 10 move the corner inwards, from 760 to 770 and from 490 to 500.
    EXPECT_FLOAT_EQ(call.dest.x, 770.0f);
    EXPECT_FLOAT_EQ(call.dest.y, 500.0f);

    text.align = HAlign::Right;
    text.valign = VAlign::Bottom;
    call = DrawOnce();
    // The far edges are checked through position plus size, so the test needs no knowledge of the
    // font's metrics: 1160 - 10 and 590 - 10.
    EXPECT_FLOAT_EQ(call.dest.x + call.dest.w, 1150.0f);
    EXPECT_FLOAT_EQ(call.dest.y + call.dest.h, 580.0f);

    text.align = HAlign::Center;
    text.valign = VAlign::Middle;
    call = DrawOnce();
    EXPECT_FLOAT_EQ(call.dest.x + call.dest.w / 2, 960.0f);
    EXPECT_FLOAT_EQ(call.dest.y + call.dest.h / 2, 540.0f);
    // The block it reports is the one drawn, in canvas units.
    EXPECT_FLOAT_EQ(text.BlockRect().w, call.dest.w);
    EXPECT_FLOAT_EQ(text.BlockRect().y + text.BlockRect().h / 2, 540.0f);
}

TEST_F(TextTest, ItRendersAgainOnlyWhenWhatItShowsChanges) {
    DrawOnce();
    DrawOnce();
    // The second draw reuses the texture of the first.
    EXPECT_EQ(text.RenderCount(), 1);
    const int textures = renderer.TextureCount();
    text.SetValue("Hello");
    DrawOnce();
    EXPECT_EQ(text.RenderCount(), 2);
    EXPECT_EQ(renderer.TextureCount(), textures);  // the old texture went
    // Without an outline a new colour is only a tint.
    text.color = {255, 0, 0, 255};
    EXPECT_EQ(DrawOnce().color, (Color{255, 0, 0, 255}));
    EXPECT_EQ(text.RenderCount(), 2);
    text.fontSize = 50;
    DrawOnce();
    EXPECT_EQ(text.RenderCount(), 3);
    // Outlined text bakes its colours in.
    text.outlineWidth = 3;
    // The outline causes the fourth rendering and the colour change after it the fifth. The tint
    // is then white, since any other tint would colour the baked texture a second time.
    DrawOnce();
    text.color = {0, 255, 0, 255};
    EXPECT_EQ(DrawOnce().color, Color::White());
    EXPECT_EQ(text.RenderCount(), 5);
}

TEST_F(TextTest, OpacityOfTheTextAndItsGroupsMultiply) {
    text.color = Color{255, 255, 255, 128};
    alpha = 0.5f;
    // 128 * 0.5 is 64, with one step allowed for rounding.
    EXPECT_NEAR(DrawOnce().color.a, 64, 1);
}

TEST_F(TextTest, WrappedTextGrowsDownwardsAndAnOutlineWidensTheBlock) {
    text.SetValue("one two three four five six seven eight nine ten");
    // Height of the sentence on one line, the measure for the wrapped block below.
    const float single = DrawOnce().dest.h;
    text.wrap = true;
    const DrawCall wrapped = DrawOnce();
    EXPECT_GT(wrapped.dest.h, 2.0f * single);
    // The 400 width less a margin of 10 on each side.
    EXPECT_LE(wrapped.dest.w, 380.0f);
    text.wrap = false;
    text.SetValue("Hi");
    const DrawCall plain = DrawOnce();
    text.outlineWidth = 4;
    const DrawCall outlined = DrawOnce();
    // An outline of 4 adds its width on both the left and the right, 8 in all.
    EXPECT_FLOAT_EQ(outlined.dest.w, plain.dest.w + 8.0f);
}

// Sizes beyond any screen are held to the limits of the rasterizer: a font or outline is
// drawn at its largest, and a block too big to hold is left out with a line in the log.
TEST_F(TextTest, SizesBeyondAnyScreenAreHeldToTheLimits) {
    // Close to the largest finite float, so multiplying it by even a small factor can overflow to
    // infinity.
    const float huge = 3e38f;
    text.fontSize = huge;
    text.SetValue("Hi");
    const DrawCall tall = DrawOnce();
    EXPECT_GT(tall.dest.h, 100.0f) << "drawn at the largest size";
    EXPECT_LT(tall.dest.h, 1080.0f);
    text.fontSize = 36;
    text.wrap = true;
    label.GetComponent<RectTransform>()->sizeDelta = {huge, huge};
    EXPECT_GT(DrawOnce().dest.w, 0.0f) << "a wrap wider than any screen wraps nothing";

    // Capturing starts only now, so the line count below belongs to the oversized block and not to
    // the draws above.
    LogCapture log;
    text.wrap = false;
    text.fontSize = 500;
    text.SetValue(std::string(2000, 'W'));
    // DrawOnce is not used here because it expects exactly one texture call, and this draw must
    // make none.
    renderer.calls.clear();
    const CanvasMapping mapping = MapCanvas(renderer.Width(), renderer.Height());
    text.Draw(DrawContext{renderer, assets, mapping.origin, mapping.scale, alpha});
    EXPECT_TRUE(renderer.Of(DrawCall::Texture).empty());
    EXPECT_EQ(log.LineCount(), 1) << log.Text();
    EXPECT_TRUE(log.Contains("labelScore")) << log.Text();
}

TEST_F(TextTest, ACopyRendersItsOwnTexture) {
    DrawOnce();
    GameObject& copy = label.Instantiate(&canvas);
    Text* copied = copy.GetComponent<Text>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->Value(), "Hi");
    EXPECT_EQ(copied->margins.left, 10.0f);
    // Both counts are taken after copying and compared by difference, so the test does not depend
    // on what a fresh copy starts with.
    const int before = renderer.TextureCount(), rendered = copied->RenderCount();
    const CanvasMapping mapping = MapCanvas(1920, 1080);
    copied->Draw(DrawContext{renderer, assets, mapping.origin, mapping.scale, 1.0f});
    EXPECT_EQ(copied->RenderCount(), rendered + 1);
    EXPECT_EQ(renderer.TextureCount(), before + 1);
    copy.Destroy();
    // Destroy only marks the copy. Applying the pending changes removes it without a step, and its
    // texture must go with it while the original's stays.
    world.ApplyPendingChanges();
    EXPECT_EQ(renderer.TextureCount(), before);
}

TEST_F(TextTest, EmptyTextDrawsNothing) {
    text.SetValue("");
    renderer.calls.clear();
    text.Draw(DrawContext{renderer, assets, {0, 1080}, 1.0f, 1.0f});
    // Checks calls of every kind, not just textures.
    EXPECT_TRUE(renderer.calls.empty());
}

}  // namespace
}  // namespace korvane
