/*
 * Drives an InputField through touches and direct calls, then checks its value, its label, its
 * events and its caret. The fixture builds a 400x80 field at the canvas centre with a Text child,
 * plus a second panel to press outside it, and records value changes in the order they arrive.
 * Focus is one static slot, not part of the world, so the destructor clears it after each test.
 */
#include "engine/ui/input_field.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/canvas_mapping.h"
#include "engine/text.h"
#include "ui_fixture.h"

namespace korvane {
namespace {

class InputFieldTest : public ::testing::Test, protected testing_support::UiFixture {
protected:
    InputFieldTest() {
        // The field is added before its Text child exists, so one build scope covers both.
        World::BuildScope scope(world);
        GameObject& object = Panel(canvas, "inputName", {400, 80});
        field = &object.AddComponent<InputField>();
        field->placeholder = "Your name";
        label = &Box(object, "Text", {380, 60}).AddComponent<Text>();
        other = &Panel(canvas, "Elsewhere", {100, 100}, {600, 0});
        field->onValueChanged.Subscribe(subscriptions, [this](const std::string& v) { changes.push_back(v); });
    }
    ~InputFieldTest() override {
        // Has to happen while the field still exists; a test may expect to start with nothing
        // focused.
        if (InputField::Focused()) InputField::Focused()->Blur();
    }

    void Tap(Vec2 at) {
        Press(at);
        Release(at);
    }

    InputField* field = nullptr;
    Text* label = nullptr;
    GameObject* other = nullptr;
    std::vector<std::string> changes;
    Subscriptions subscriptions;
};

TEST_F(InputFieldTest, AClickFocusesItAndAPressElsewhereLetsGo) {
    EXPECT_EQ(InputField::Focused(), nullptr);
    Tap({960, 540});
    EXPECT_EQ(InputField::Focused(), field);
    // A press on a child counts as the field itself; a press on another object or on nothing, or
    // hiding the field, ends the focus.
    InputField::NotePress(field->Object().Find("Text"));
    EXPECT_TRUE(field->IsFocused());
    InputField::NotePress(other);
    EXPECT_EQ(InputField::Focused(), nullptr);
    field->Focus();
    InputField::NotePress(nullptr);
    EXPECT_EQ(InputField::Focused(), nullptr);
    field->Focus();
    field->Object().SetActive(false);
    EXPECT_EQ(InputField::Focused(), nullptr);
}

TEST_F(InputFieldTest, TypedTextShowsOnTheLabelAndThePlaceholderWhenEmpty) {
    EXPECT_EQ(label->Value(), "Your name");
    field->Type("Ann");
    field->Type("\xC3\xA9");  // é
    EXPECT_EQ(field->Value(), "Ann\xC3\xA9");
    EXPECT_EQ(label->Value(), "Ann\xC3\xA9");
    // Takes off é whole, both of its bytes. Of the four calls that follow, the last finds the text
    // empty and reports no change.
    field->Backspace();
    EXPECT_EQ(field->Value(), "Ann");
    field->Backspace();
    field->Backspace();
    field->Backspace();
    field->Backspace();
    EXPECT_EQ(field->Value(), "");
    EXPECT_EQ(label->Value(), "Your name");
    EXPECT_EQ(changes, (std::vector<std::string>{"Ann", "Ann\xC3\xA9", "Ann", "An", "A", ""}));
}

TEST_F(InputFieldTest, DigitsOnlyAndTheLengthLimitDropWhatDoesNotFit) {
    field->digitsOnly = true;
    field->maxLength = 4;
    field->Type("1a2-3");
    EXPECT_EQ(field->Value(), "123");
    // One place is left after "123", so 4 fits and 5 and 6 are dropped.
    field->Type("456");
    EXPECT_EQ(field->Value(), "1234");
    field->Type("7");
    EXPECT_EQ(field->Value(), "1234");
    field->SetValue("98x7654");
    EXPECT_EQ(field->Value(), "9876");
    field->Type("\n\t");
    EXPECT_EQ(field->Value(), "9876");
    field->digitsOnly = false;
    field->maxLength = 3;
    // The limit counts characters, not bytes: three é take six bytes and still fit in 3.
    field->SetValue("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9");
    EXPECT_EQ(field->Value(), "\xC3\xA9\xC3\xA9\xC3\xA9");
}

TEST_F(InputFieldTest, SubmittingPassesTheText) {
    std::string submitted;
    field->onSubmit.Subscribe(subscriptions, [&submitted](const std::string& v) { submitted = v; });
    field->SetValue("Bo");
    field->Submit();
    EXPECT_EQ(submitted, "Bo");
}

TEST_F(InputFieldTest, TheCaretBlinksAfterTheTextOnlyWhileFocused) {
    field->Type("Ann");
    const CanvasMapping mapping = MapCanvas(1920, 1080);
    const DrawContext context{renderer, assets, mapping.origin, mapping.scale, 1.0f};
    label->Draw(context);
    renderer.calls.clear();
    field->Draw(context);
    EXPECT_TRUE(renderer.calls.empty());
    field->Focus();
    field->Draw(context);
    const auto caret = renderer.Of(testing_support::DrawCall::Fill);
    ASSERT_EQ(caret.size(), 1u);
    EXPECT_NEAR(caret[0].dest.x, label->BlockRect().x + label->BlockRect().w + 2.0f, 1e-3f);
    // Half a second later it is off.
    for (int i = 0; i < 33; ++i) world.Step(1.0f / 60.0f);
    // 33 steps of 1/60 s make 0.55 s, clearly past the half second.
    renderer.calls.clear();
    field->Draw(context);
    EXPECT_TRUE(renderer.calls.empty());
}

}  // namespace
}  // namespace korvane
