/*
 * Checks TestDriver, which plays a game by object name, and ScriptRunner, which reads text scripts
 * and turns their lines into driver calls. The fixture builds a small menu whose Touchable objects
 * write pointer events to a journal, so a test can compare the exact order of events. Time is read
 * from the world's frame count, at 60 frames a second. Driver calls report failure in a
 * DriverResult with a reason; the runner ends at the first failing line and logs that reason with
 * the script's name and line number.
 */
#include "engine/script_runner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/test_driver.h"
#include "engine/text.h"
#include "engine/world.h"
#include "probe.h"

namespace korvane {
namespace {

using testing_support::CountOf;
using testing_support::Journal;
using testing_support::Touchable;

// Menu { Play*, Slot*, Title "Welcome back", Card { Body { Label "3 coins" } } }, Hidden* (off)
class DriverTest : public ::testing::Test {
protected:
    DriverTest() {
        GameObject& menu = world.CreateObject("Menu");
        menu.CreateChild("Play").AddComponent<Touchable>(&journal);
        menu.CreateChild("Slot").AddComponent<Touchable>(&journal);
        menu.CreateChild("Title").AddComponent<Text>("Welcome back");
        menu.CreateChild("Card").CreateChild("Body").CreateChild("Label").AddComponent<Text>("3 coins");
        GameObject& hidden = world.CreateObject("Hidden");
        hidden.AddComponent<Touchable>(&journal);
        hidden.SetActive(false);
    }

    // The name has no file behind it here; it is what the log messages quote.
    bool Run(std::string_view script) { return runner.Run(script, "menu.txt"); }

    Journal journal;  // outlives the world, whose teardown still writes to it
    World world;
    // Built on the world, with the runner built on it in turn, so the three must keep this order.
    TestDriver driver{world};
    std::vector<std::string> screenshots;
    ScriptRunner runner{driver, [this](const std::string& file) {
                            screenshots.push_back(file);
                            // A default result counts as success, so screenshot lines pass and
                            // leave the file name in the list.
                            return DriverResult{};
                        }};
};

TEST_F(DriverTest, TapClicksTheObjectAcrossOneFrame) {
    const auto frames = world.FrameCount();
    const DriverResult result = driver.Tap("Play");
    EXPECT_TRUE(result.ok) << result.why;
    EXPECT_EQ(journal, (Journal{"Play:Enter", "Play:Down", "Play:Up", "Play:Click", "Play:Exit"}));
    // Pressing and lifting are one frame apart, so a tap costs exactly one.
    EXPECT_EQ(world.FrameCount(), frames + 1);
    EXPECT_TRUE(driver.Tap("Menu/Slot").ok) << "paths work too";
    EXPECT_EQ(CountOf(journal, "Slot:Click"), 1);
}

// An inactive object gets the same reason as an absent one, while one that is there but has no
// touch handling gets its own.
TEST_F(DriverTest, TapFailsWithAReason) {
    struct Case {
        const char* target;
        const char* why;
    };
    const Case cases[] = {
        {"Missing", "no active object \"Missing\""},
        {"Hidden", "no active object \"Hidden\""},
        {"Title", "\"Title\" takes no touches"},
        {"Menu/Nope", "no active object \"Menu/Nope\""},
    };
    for (const Case& c : cases) {
        const DriverResult result = driver.Tap(c.target);
        EXPECT_FALSE(result.ok) << c.target;
        EXPECT_EQ(result.why, c.why);
    }
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(world.FrameCount(), 0u) << "a failed tap steps no frames";
}

TEST_F(DriverTest, DragPressesOnFromEntersToAndLiftsToFrom) {
    const DriverResult result = driver.Drag("Play", "Slot");
    EXPECT_TRUE(result.ok) << result.why;
    // Play still receives the Up, having been pressed, but no Click, because the finger is over
    // Slot by then.
    EXPECT_EQ(journal, (Journal{"Play:Enter", "Play:Down", "Play:Exit", "Slot:Enter", "Play:Up", "Slot:Exit"}));
    EXPECT_EQ(world.Pointer().FingersDown(), 0);

    journal.clear();
    const DriverResult missing = driver.Drag("Play", "Nowhere");
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.why, "no active object \"Nowhere\" to drag onto");
    // A finger left down would spoil the next gesture, so a drag that fails must not leave one
    // behind.
    EXPECT_EQ(world.Pointer().FingersDown(), 0) << "the finger is lifted";
    EXPECT_EQ(CountOf(journal, "Play:Click"), 0);
}

TEST_F(DriverTest, ReadTextFindsTheLabelOnOrBelowTheObject) {
    EXPECT_EQ(driver.ReadText("Title"), "Welcome back");
    EXPECT_EQ(driver.ReadText("Card"), "3 coins");
    EXPECT_EQ(driver.ReadText("Menu/Card/Body/Label"), "3 coins");
    // An object without a label and an object that does not exist both read as nullopt, not as an
    // empty text.
    EXPECT_EQ(driver.ReadText("Play"), std::nullopt);
    EXPECT_EQ(driver.ReadText("Missing"), std::nullopt);
}

TEST_F(DriverTest, StepSecondsRunsWholeStepsRoundedUp) {
    struct Case {
        double seconds;
        std::uint64_t frames;
    };
    // 0.01 s is 0.6 of a frame and becomes 1, while 0 stays 0. Whole amounts must not gain a frame
    // through rounding: 0.5 s is 30, not 31.
    const Case cases[] = {{1.0, 60}, {0.5, 30}, {0.01, 1}, {0.0, 0}, {2.0, 120}};
    for (const Case& c : cases) {
        World local;
        TestDriver d(local);
        d.StepSeconds(c.seconds);
        EXPECT_EQ(local.FrameCount(), c.frames) << c.seconds;
    }
}

TEST_F(DriverTest, StepsStopWhenTheGameQuits) {
    world.CreateObject("Quitter").AddComponent<testing_support::Probe>(&journal, "q").onUpdate =
        [this](testing_support::Probe& p) {
            if (p.updates == 3) world.Quit();
        };
    driver.StepFrames(10);
    // The step in which the game quits is completed and counted; the remaining seven are not run.
    EXPECT_EQ(world.FrameCount(), 3u);
}

// Also covers a Windows line ending after \"frames 2\", an indented comment, and expected text
// given both in quotes and without.
TEST_F(DriverTest, ScriptRunsEveryStepAndSkipsCommentsAndBlankLines) {
    const bool ok = Run(
        "# smoke test\n"
        "\n"
        "   \n"
        "frames 2\r\n"
        "tap Play\n"
        "  # indented comment\n"
        "wait 0.5\n"
        "expect-text Title \"Welcome back\"\n"
        "expect-text Card 3 coins\n"
        "screenshot shots/menu.png\n"
        "drag Play Slot\n");
    EXPECT_TRUE(ok);
    // The frames line, the tap, the half second and the drag, in that order: 35 in all. Checking
    // text and taking a screenshot cost no frames.
    EXPECT_EQ(world.FrameCount(), 2u + 1u + 30u + 2u);
    EXPECT_EQ(CountOf(journal, "Play:Click"), 1);
    EXPECT_EQ(CountOf(journal, "Slot:Enter"), 1);
    EXPECT_EQ(screenshots, (std::vector<std::string>{"shots/menu.png"}));
}

TEST_F(DriverTest, FailingStepNamesTheScriptLineAndReason) {
    struct Case {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"frames 1\n\n# c\ntap Missing\ntap Play\n", "script menu.txt line 4 (tap Missing): no active object \"Missing\""},
        {"expect-text Title Goodbye\n",
         "line 1 (expect-text Title Goodbye): label of \"Title\" reads \"Welcome back\", expected \"Goodbye\""},
        {"expect-text Play Hi\n", "no label on \"Play\""},
        {"\njump 3\n", "line 2 (jump 3): unknown step \"jump\""},
        {"wait soon\n", "\"soon\" is not a number of seconds"},
        {"wait -1\n", "\"-1\" is not a number of seconds"},
        {"wait 1e12\n", "\"1e12\" is not a number of seconds up to a day"},
        {"wait inf\n", "\"inf\" is not a number of seconds"},
        {"frames 1.5\n", "\"1.5\" is not a frame count"},
        {"frames 2000000000\n", "\"2000000000\" is not a frame count up to a day"},
        {"frames 99999999999999999999\n", "is not a frame count"},
        {"tap\n", "usage: tap NAME-OR-PATH"},
        {"tap Play Slot\n", "usage: tap NAME-OR-PATH"},
        {"drag Play\n", "usage: drag FROM TO"},
        {"expect-text Title\n", "usage: expect-text NAME-OR-PATH TEXT"},
        {"type\n", "usage: type TEXT"},
        {"say\n", "usage: say TEXT"},
        {"frames 1\ntype \"Ann Lee\"\n", "line 2 (type \"Ann Lee\"): no input field has the focus"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_FALSE(Run(c.script)) << c.script;
        EXPECT_TRUE(log.Contains(c.message)) << "wanted: " << c.message << "\ngot: " << log.Text();
        // One line per failure: the usage or reason is not followed by a second, general message.
        EXPECT_EQ(log.LineCount(), 1) << c.script;
    }
    EXPECT_EQ(CountOf(journal, "Play:Click"), 0) << "nothing runs after the failing line";
}

// The quotes keep the space at the end of the first text; without them, several words still make
// one text.
TEST_F(DriverTest, SayLogsItsTextAsTheScriptGoes) {
    LogCapture log;
    EXPECT_TRUE(Run("say \"Level 1 won \"\nsay two words\n"));
    EXPECT_TRUE(log.Contains("Level 1 won ")) << log.Text();
    EXPECT_TRUE(log.Contains("two words")) << log.Text();
    EXPECT_EQ(log.LineCount(), 2);
}

// The last line would fail and log if it were reached, so success with an empty log proves that
// quit ended the script, and that it counts as a good end.
TEST_F(DriverTest, QuitEndsTheScript) {
    LogCapture log;
    EXPECT_TRUE(Run("tap Play\nquit\ntap Missing\n"));
    EXPECT_EQ(log.LineCount(), 0);
    EXPECT_EQ(CountOf(journal, "Play:Click"), 1);
}

TEST_F(DriverTest, AStopRequestEndsTheScriptBetweenStepsOrInsideAWait) {
    struct Case {
        const char* script;
        std::uint64_t stopAtFrame;
        const char* message;
    };
    const Case cases[] = {
        {"wait 100\ntap Play\n", 10, "script menu.txt line 1 (wait 100): stopped"},
        {"frames 50\nframes 50\n", 60, "line 2 (frames 50): stopped"},
        {"frames 5\ntap Play\n", 5, "line 2 (tap Play): stopped"},
        {"frames 5\n", 3, "line 1 (frames 5): stopped"},
    };
    for (const Case& c : cases) {
        World local;
        TestDriver localDriver(local);
        // The third argument is asked again and again as the script runs. This world has no Play
        // object, so a tap that went ahead would fail with a different message.
        ScriptRunner stoppable(localDriver, nullptr, [&local, &c] { return local.FrameCount() >= c.stopAtFrame; });
        LogCapture log;
        EXPECT_FALSE(stoppable.Run(c.script, "menu.txt")) << c.script;
        // An exact match shows that the request is looked at frame by frame, even inside one long
        // wait.
        EXPECT_EQ(local.FrameCount(), c.stopAtFrame) << c.script;
        EXPECT_TRUE(log.Contains(c.message)) << "wanted: " << c.message << "\ngot: " << log.Text();
        EXPECT_EQ(log.LineCount(), 1) << c.script;
    }
}

TEST_F(DriverTest, ScreenshotFailsWithoutACamera) {
    // With no screenshot function given, the step fails with a reason; the empty function is not
    // called.
    ScriptRunner headless(driver, nullptr);
    LogCapture log;
    EXPECT_FALSE(headless.Run("screenshot a.png", "s"));
    EXPECT_TRUE(log.Contains("screenshots are not available")) << log.Text();
}

// The second argument limits the number of words, and 0 means no limit. When the limit is reached
// the last word takes the rest of the line, keeping the spaces inside it but not those at its end:
// with 3, \"Hello   there  \" becomes \"Hello   there\". This is how expect-text accepts a text of
// several words.
TEST(ScriptWords, SplitsOnSpaceAndKeepsTheRestAsTheLastWord) {
    struct Case {
        const char* line;
        std::size_t max;
        std::vector<std::string> words;
    };
    const Case cases[] = {
        {"tap Play", 3, {"tap", "Play"}},
        {"  expect-text  Title   Hello   there  ", 3, {"expect-text", "Title", "Hello   there"}},
        {"drag\tA\tB", 0, {"drag", "A", "B"}},
        {"a b c d", 0, {"a", "b", "c", "d"}},
        {"   ", 3, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(ScriptRunner::Words(c.line, c.max), c.words) << c.line;
}

}  // namespace
}  // namespace korvane
