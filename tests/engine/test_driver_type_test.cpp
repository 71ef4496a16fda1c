/*
 * Drives a small form through TestDriver and checks what reaches the fields, the label and the
 * driver's result. Taps move the focus, typed text goes to whichever field holds it, and the
 * fields apply their own length and digit rules. The focus is static state, so the table loop and
 * the destructor drop it explicitly. The last test sends the same kinds of actions as script lines
 * through ScriptRunner and reads the log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/script_runner.h"
#include "engine/test_driver.h"
#include "engine/text.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "ui_fixture.h"

namespace korvane {
namespace {

// A form on the canvas: Name (up to 5 characters), Code (4 digits, let go when full, as a
// code entry that closes itself) and an Ok button.
class TypeTest : public ::testing::Test, protected testing_support::UiFixture {
protected:
    TypeTest() {
        World::BuildScope scope(world);
        name = &Field("Name", {0, 200});
        name->maxLength = 5;
        name->onValueChanged.Subscribe(subscriptions, [this](const std::string& v) { nameChanges.push_back(v); });
        code = &Field("Code", {0, 0});
        code->digitsOnly = true;
        code->maxLength = 4;
        // The field drops the focus from inside its own change notification. Typing "123456"
        // therefore leaves "1234" in the field, and the driver has "56" left over with nowhere to
        // put it.
        code->onValueChanged.Subscribe(subscriptions, [this](const std::string& v) {
            if (v.size() == 4) code->Blur();
        });
        Panel(canvas, "Ok", {200, 80}, {0, -200}).AddComponent<Button>();
    }
    // Focused() is static and does not belong to the fixture. This body runs before the members
    // and the UiFixture base are destroyed, so the field can still be told to blur.
    ~TypeTest() override {
        if (InputField::Focused()) InputField::Focused()->Blur();
    }

    InputField& Field(const std::string& fieldName, Vec2 offset) {
        GameObject& object = Panel(canvas, fieldName, {400, 80}, offset);
        Box(object, "Text", {380, 60}).AddComponent<Text>();
        return object.AddComponent<InputField>();
    }

    InputField* name = nullptr;
    InputField* code = nullptr;
    std::vector<std::string> nameChanges;
    // Declared after nameChanges, so it is destroyed before the vector that a handler writes to.
    Subscriptions subscriptions;
    TestDriver driver{world};
};

// A driver call: a tap on an object, or text typed.
struct Action {
    // True passes the argument to Tap as an object name, false passes it to Type as text.
    bool tap;
    const char* argument;
};
Action TapOn(const char* target) { return {true, target}; }
Action Typing(const char* text) { return {false, text}; }

TEST_F(TypeTest, TypedTextGoesToTheFocusedFieldUnderItsRules) {
    struct Case {
        const char* label;
        std::vector<Action> actions;  // all but the last must succeed
        const char* name;
        const char* code;
        const char* why;  // of the last action; empty when it succeeds
    };
    // Characters a field refuses are not a driver failure: "abc" then "defg" stops at "abcde" and
    // still succeeds. The \xC3\xA9 pairs are one UTF-8 character in two bytes, so six of them
    // typed become five kept, ten bytes in all.
    const Case cases[] = {
        {"lands in the focused field", {TapOn("Name"), Typing("tazb")}, "tazb", "", ""},
        {"keeps spaces and whole characters", {TapOn("Name"), Typing("a \xC3\xA9")}, "a \xC3\xA9", "", ""},
        {"digitsOnly refuses letters", {TapOn("Code"), Typing("4a2b")}, "", "42", ""},
        {"maxLength cuts", {TapOn("Name"), Typing("abc"), Typing("defg")}, "abcde", "", ""},
        {"maxLength counts characters", {TapOn("Name"), Typing("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9")},
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", "", ""},
        {"no focus fails", {Typing("abc")}, "", "", "no input field has the focus"},
        {"no focus fails even for nothing", {Typing("")}, "", "", "no input field has the focus"},
        {"a tap elsewhere lets go", {TapOn("Name"), TapOn("Ok"), Typing("abc")}, "", "", "no input field has the focus"},
        {"a second field takes the next text", {TapOn("Name"), Typing("ab"), TapOn("Code"), Typing("12")}, "ab", "12", ""},
        {"tapping back returns", {TapOn("Code"), Typing("1"), TapOn("Name"), Typing("x"), TapOn("Code"), Typing("2")},
         "x", "12", ""},
        {"a field letting go mid-text fails", {TapOn("Code"), Typing("123456")}, "", "1234",
         "the input field lost the focus before \"56\""},
    };
    for (const Case& c : cases) {
        // The cases share one form, so both values and the focus start afresh each time. Clearing
        // the code field cannot trigger its blur handler, which waits for a size of 4.
        name->SetValue("");
        code->SetValue("");
        if (InputField::Focused()) InputField::Focused()->Blur();
        DriverResult result;
        for (std::size_t i = 0; i < c.actions.size(); ++i) {
            const Action& action = c.actions[i];
            // Each action overwrites the result, so after the loop it belongs to the last one,
            // which is the only one allowed to fail.
            result = action.tap ? driver.Tap(action.argument) : driver.Type(action.argument);
            if (i + 1 < c.actions.size()) {
                ASSERT_TRUE(result.ok) << c.label << ": " << result.why;
            }
        }
        EXPECT_EQ(result.ok, std::string(c.why).empty()) << c.label;
        EXPECT_EQ(result.why, c.why) << c.label;
        EXPECT_EQ(name->Value(), c.name) << c.label;
        EXPECT_EQ(code->Value(), c.code) << c.label;
        EXPECT_EQ(driver.ReadText("Name"), c.name) << c.label << ": the label shows it";
    }
}

// Four bytes are typed but three changes are expected: the two-byte character must arrive whole,
// never as half a sequence.
TEST_F(TypeTest, EachCharacterArrivesAsItsOwnKey) {
    ASSERT_TRUE(driver.Tap("Name").ok);
    ASSERT_TRUE(driver.Type("ta\xC3\xA9").ok);
    EXPECT_EQ(nameChanges, (std::vector<std::string>{"t", "ta", "ta\xC3\xA9"}));
}

TEST_F(TypeTest, AScriptTypesTheRestOfTheLineAndNamesTheLineWithoutAFocus) {
    ScriptRunner runner(driver, nullptr);
    LogCapture log;
    EXPECT_FALSE(runner.Run(
        "tap Name\n"
        "type \" A bcd\"\n"
        "tap Code\n"
        "type 1x 2\n"
        "type \"\"\n"
        "expect-text Name \" A bc\"\n"
        "expect-text Code 12\n"
        "tap Ok\n"
        "type more\n"
        "tap Name\n",
        "form.txt"));
    EXPECT_EQ(name->Value(), " A bc");
    EXPECT_EQ(code->Value(), "12");
    EXPECT_EQ(log.LineCount(), 1);
    EXPECT_TRUE(log.Contains("script form.txt line 9 (type more): no input field has the focus")) << log.Text();
    EXPECT_EQ(InputField::Focused(), nullptr) << "nothing runs after the failing line";
}

}  // namespace
}  // namespace korvane
