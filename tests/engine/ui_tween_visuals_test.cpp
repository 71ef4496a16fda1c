/*
 * Runs ready-made tweens on images, texts, groups, sliders and transforms and reads the animated
 * fields back partway and after the end. Start hands a tween definition to the world's tween
 * runner, and Seconds advances the world in small fixed steps, which is what moves the values.
 * Most tests use linear easing, so the expected midpoints are plain proportions. The last test
 * checks that a tween ends with the object it animates.
 */
#include "engine/ui/tween_visuals.h"

#include <gtest/gtest.h>

#include "engine/render/canvas_group.h"
#include "engine/text.h"
#include "engine/ui/slider.h"
#include "ui_fixture.h"

namespace korvane {
namespace {

class TweenVisualsTest : public ::testing::Test, protected testing_support::UiFixture {
protected:
    TweenVisualsTest() : object(Panel(canvas, "Panel", {100, 100})), image(*object.GetComponent<Image>()) {}

    // Replaces whatever easing the definition carries, with linear unless the test asks for
    // another.
    TweenHandle Start(TweenDef def, Ease ease = Ease::Linear) {
        def.ease = ease;
        return world.Tweens().Start(std::move(def));
    }
    // Turns a duration into whole steps of 0.01, so 0.5 becomes 50 steps. Adding 0.5 before the
    // cast rounds to nearest, so a product just under a whole number does not lose a step.
    void Seconds(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 100.0f + 0.5f); i < n; ++i) world.Step(0.01f);
    }

    GameObject& object;
    Image& image;
};

TEST_F(TweenVisualsTest, FadesMoveTheAlphaOfImagesTextsAndGroups) {
    Text& text = Box(object, "Label", {10, 10}).AddComponent<Text>("x");
    CanvasGroup& group = object.AddComponent<CanvasGroup>();
    Start(tweens::Fade(image, 0.0f, 1.0f));
    Start(tweens::Fade(text, 0.5f, 1.0f));
    group.alpha = 0.0f;
    Start(tweens::Fade(group, 1.0f, 1.0f));
    Seconds(0.5f);
    // Halfway, the image has gone from 1 towards 0, the text from 1 towards 0.5 and the group from
    // 0 towards 1.
    EXPECT_NEAR(image.color.Alpha(), 0.5f, 0.01f);
    EXPECT_NEAR(text.color.Alpha(), 0.75f, 0.01f);
    EXPECT_NEAR(group.alpha, 0.5f, 0.01f);
    // Runs past the one second duration, so the end values can be compared exactly. Half of 255 is
    // 127.5, stored as 128.
    Seconds(0.6f);
    EXPECT_EQ(image.color.a, 0);
    EXPECT_EQ(text.color.a, 128);
    EXPECT_EQ(group.alpha, 1.0f);
    EXPECT_EQ(image.color.r, 255);  // only the alpha moved
}

TEST_F(TweenVisualsTest, ColoursBlendToTheirTarget) {
    image.color = {0, 0, 0, 255};
    Start(tweens::ColorTo(image, Color{200, 100, 50, 0}, 1.0f));
    Seconds(0.5f);
    EXPECT_NEAR(image.color.r, 100, 1);
    EXPECT_NEAR(image.color.g, 50, 1);
    EXPECT_NEAR(image.color.a, 128, 1);
    Seconds(0.6f);
    EXPECT_EQ(image.color, (Color{200, 100, 50, 0}));
}

TEST_F(TweenVisualsTest, StartValuesAreTakenWhenTheTweenFirstRuns) {
    TweenDef late = tweens::MoveTo(object, {100, 0}, 1.0f);
    late.delay = 1.0f;
    Start(std::move(late));
    // Carries the object to 50 while the first tween is still waiting out its delay.
    Start(tweens::MoveTo(object, {50, 0}, 1.0f));
    Seconds(1.0f);
    EXPECT_NEAR(object.transform.localPosition.x, 50.0f, 0.01f);
    Seconds(0.5f);
    // The delayed tween starts from 50, so halfway to 100 is 75; a start value taken at creation
    // would give 50. One step moves 0.5, and the tolerance allows for being one step off.
    EXPECT_NEAR(object.transform.localPosition.x, 75.0f, 0.6f);
}

TEST_F(TweenVisualsTest, TransformTweensOvershootWithBackEasing) {
    Start(tweens::ScaleTo(object, {2, 2}, 1.0f), Ease::OutBack);
    Start(tweens::RotateTo(object, 90.0f, 1.0f));
    // The overshoot is gone by the end, so the peak has to be tracked at each step.
    float largest = 0.0f;
    for (int i = 0; i < 100; ++i) {
        world.Step(0.01f);
        largest = std::max(largest, object.transform.localScale.x);
    }
    EXPECT_GT(largest, 2.05f);
    EXPECT_NEAR(object.transform.localScale.x, 2.0f, 1e-4f);
    EXPECT_NEAR(object.transform.localRotation, 90.0f, 1e-4f);
}

TEST_F(TweenVisualsTest, AnchorMovesAndSlidersTween) {
    RectTransform& layout = *object.GetComponent<RectTransform>();
    Start(tweens::AnchorMoveTo(layout, {0, 300}, 1.0f));
    Slider& slider = Box(canvas, "Progress", {400, 40}).AddComponent<Slider>();
    Start(tweens::SliderTo(slider, 0.8f, 1.0f));
    Seconds(0.25f);
    // A quarter of the way: 300 * 0.25 is 75, and 0.8 * 0.25 is 0.2.
    EXPECT_NEAR(layout.anchoredPosition.y, 75.0f, 0.5f);
    EXPECT_NEAR(slider.Value(), 0.2f, 0.01f);
    Seconds(1.0f);
    EXPECT_EQ(layout.anchoredPosition, (Vec2{0, 300}));
    EXPECT_FLOAT_EQ(slider.Value(), 0.8f);
}

TEST_F(TweenVisualsTest, NumbersCountUpThroughTheFormat) {
    Text& label = Box(object, "labelGold", {10, 10}).AddComponent<Text>();
    Start(tweens::NumberTo(label, 100, 200, 1.0f, [](int v) { return std::to_string(v) + " gold"; }));
    Seconds(0.5f);
    EXPECT_EQ(label.Value(), "150 gold");
    Seconds(0.6f);
    EXPECT_EQ(label.Value(), "200 gold");
    // Without a format the number is shown as plain digits, and counting down works as well.
    Start(tweens::NumberTo(label, 3, 0, 1.0f));
    Seconds(1.1f);
    EXPECT_EQ(label.Value(), "0");
}

TEST_F(TweenVisualsTest, TweensDieWithTheirObject) {
    const TweenHandle fade = Start(tweens::Fade(image, 0.0f, 1.0f));
    Seconds(0.1f);
    object.Destroy();
    // The object is removed at the end of this step; the next step runs the tweens with their
    // target gone.
    world.Step(0.01f);
    world.Step(0.01f);
    EXPECT_FALSE(world.Tweens().IsActive(fade));
    EXPECT_EQ(world.Tweens().Count(), 0);
}

}  // namespace
}  // namespace korvane
