/*
 * Checks a slider from both sides: values set by code move the fill and the handle, and presses
 * and drags from the fixture move the value. The constructor builds one slider under the fixture's
 * canvas and records its change events in a list, so a test can compare both the final value and
 * the sequence of reports. The last test switches touch input off, first on the slider and then on
 * a canvas group above it.
 */
#include "engine/ui/slider.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/canvas_group.h"
#include "ui_fixture.h"

namespace korvane {
namespace {

// A 400 wide slider centred on the canvas (x 760..1160) with a fill and a handle.
class SliderTest : public ::testing::Test, protected testing_support::UiFixture {
protected:
    SliderTest() {
        // Holds back waking until the constructor ends, so the slider wakes with Fill and Handle
        // already in place.
        World::BuildScope scope(world);
        GameObject& object = Panel(canvas, "sliderMusic", {400, 40});
        slider = &object.AddComponent<Slider>();
        fill = Box(object, "Fill", {0, 0}).GetComponent<RectTransform>();
        fill->Stretch();
        handle = Panel(object, "Handle", {40, 40}).GetComponent<RectTransform>();
        slider->onValueChanged.Subscribe(subscriptions, [this](float v) { values.push_back(v); });
    }

    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    RectTransform* handle = nullptr;
    std::vector<float> values;
    Subscriptions subscriptions;
};

TEST_F(SliderTest, TheFillAndHandleFollowTheValue) {
    EXPECT_EQ(fill->anchorMax.x, 0.0f);
    slider->SetValue(0.3f);
    EXPECT_FLOAT_EQ(fill->anchorMin.x, 0.0f);
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.3f);
    EXPECT_FLOAT_EQ(handle->anchorMin.x, 0.3f);
    EXPECT_FLOAT_EQ(handle->anchorMax.x, 0.3f);
    // 0.3 of the 400 width is 120, measured from the left edge at 760.
    EXPECT_FLOAT_EQ(RectTransform::PlacementOf(handle->Object()).CanvasCenter().x, 760.0f + 120.0f);
    slider->SetValue(7.0f);
    EXPECT_EQ(slider->Value(), 1.0f);
    slider->SetValue(-1.0f);
    EXPECT_EQ(slider->Value(), 0.0f);
    // Out of range values are reported as clamped: 7 arrives as 1 and -1 as 0.
    EXPECT_EQ(values, (std::vector<float>{0.3f, 1.0f, 0.0f}));
    // The second argument sets the value silently, so the list stays at three entries.
    slider->SetValue(0.5f, true);
    EXPECT_EQ(values.size(), 3u);
    slider->SetValue(0.5f);
    EXPECT_EQ(values.size(), 3u);  // unchanged values are not news
}

TEST_F(SliderTest, APressSetsTheValueAndADragMovesIt) {
    // 860 is 100 past the left edge, and 100 / 400 gives 0.25.
    Press({860, 540});
    EXPECT_FLOAT_EQ(slider->Value(), 0.25f);
    Move({1060, 700});  // off the slider, still dragging it
    EXPECT_FLOAT_EQ(slider->Value(), 0.75f);
    Move({2000, 540});
    EXPECT_FLOAT_EQ(slider->Value(), 1.0f);
    Release({960, 540});
    EXPECT_FLOAT_EQ(slider->Value(), 0.5f);
    Move({760, 540});  // no finger down
    EXPECT_FLOAT_EQ(slider->Value(), 0.5f);
}

TEST_F(SliderTest, AProgressBarIgnoresTouches) {
    slider->interactable = false;
    Press({860, 540});
    Move({1060, 540});
    Release({1060, 540});
    EXPECT_EQ(slider->Value(), 0.0f);
    slider->interactable = true;
    canvas.AddComponent<CanvasGroup>().interactable = false;
    Press({860, 540});
    EXPECT_EQ(slider->Value(), 0.0f);
}

}  // namespace
}  // namespace korvane
