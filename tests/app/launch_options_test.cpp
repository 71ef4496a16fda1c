/*
 * Hands argument lists to the launch parser and checks the three things it gives back: the
 * options, an error text that is empty on success, and notes about values it replaced. A wrong
 * flag or value gives an error, but a bad window size gives only a note and the default size. The
 * last test changes environment variables to see where the data folder falls.
 */
#include "app/launch_options.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace korvane {
namespace {

TEST(LaunchOptions, ReadsEveryFlag) {
    const ParsedLaunch parsed = ParseLaunchOptions({"--headless", "--data-dir", "/tmp/k", "--content", "c", "--seed",
                                                    "42", "--frames", "600", "--script", "s.txt"});
    // Checked before the options, which are worth reading only when parsing went through.
    ASSERT_EQ(parsed.error, "");
    const LaunchOptions& o = parsed.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.dataDir, std::filesystem::path("/tmp/k"));
    EXPECT_EQ(o.contentDir, std::filesystem::path("c"));
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.frames, 600u);
    EXPECT_EQ(o.script, std::filesystem::path("s.txt"));

    const ParsedLaunch shot = ParseLaunchOptions({"--screenshot", "a.png", "--after", "2.5", "--scene", "Gallery"});
    ASSERT_EQ(shot.error, "");
    EXPECT_EQ(shot.options.screenshot, std::filesystem::path("a.png"));
    EXPECT_DOUBLE_EQ(shot.options.screenshotAfter, 2.5);
    EXPECT_EQ(shot.options.scene, "Gallery");
}

TEST(LaunchOptions, TheSimulatorTakesAnOptionalLevel) {
    const struct {
        std::vector<std::string> args;
        // Empty when no level was given, which is not the same as level 0. In the third case the
        // next word is another flag, so it must be read as that flag and not as a level.
        std::optional<int> level;
        bool headless;
    } cases[] = {
        {{"--simulator"}, std::nullopt, false},
        {{"--simulator", "10"}, 10, false},
        {{"--simulator", "--headless"}, std::nullopt, true},
        {{"--headless", "--simulator", "0"}, 0, true},
    };
    for (const auto& c : cases) {
        const ParsedLaunch parsed = ParseLaunchOptions(c.args);
        ASSERT_EQ(parsed.error, "");
        EXPECT_TRUE(parsed.options.simulator);
        EXPECT_EQ(parsed.options.simulatorLevel, c.level);
        EXPECT_EQ(parsed.options.headless, c.headless);
    }
}

TEST(LaunchOptions, ExplainsWhatIsWrong) {
    const struct {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {{"--seed"}, "--seed needs a number"},
        {{"--frames", "ten"}, "--frames: \"ten\" is not a whole number"},
        {{"--frames", "-5"}, "--frames: \"-5\" is not a whole number"},
        {{"--data-dir"}, "--data-dir needs a folder"},
        {{"--fullscreen-please"}, "unknown option --fullscreen-please"},
        {{"--after", "soon"}, "--after: \"soon\" is not a number of seconds up to an hour"},
        {{"--scene"}, "--scene needs a scene name"},
        {{"--simulator", "99999999999"}, "--simulator: 99999999999 is not a level"},
        {{"--simulator", "--scene", "Home"}, "--simulator opens its own scene; leave out --scene"},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseLaunchOptions(c.args).error, c.error);
}

TEST(LaunchOptions, ASizeIsReadOrRefusedWithOneNoteAndTheDefault) {
    const WindowSize fallback;
    const struct {
        const char* text;
        WindowSize size;
        bool refused;
    } cases[] = {
        {"1560x720", {1560, 720}, false},
        {"960x720", {960, 720}, false},
        {"180x7680", {180, 7680}, false},
        {"1280", fallback, true},
        {"x720", fallback, true},
        {"1280x", fallback, true},
        {"-1280x720", fallback, true},
        {"1280x720x3", fallback, true},
        {"1280X720", fallback, true},
        {"179x720", fallback, true},
        {"1280x7681", fallback, true},
        {"99999999999999999999x720", fallback, true},
        {"0x0", fallback, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const ParsedLaunch parsed = ParseLaunchOptions({"--size", c.text, "--headless"});
        EXPECT_EQ(parsed.error, "") << "a bad size is no reason to stop";
        EXPECT_EQ(parsed.options.size, c.size);
        EXPECT_TRUE(parsed.options.headless) << "the options after it are read";
        ASSERT_EQ(parsed.notes.size(), c.refused ? 1u : 0u);
        if (c.refused) {
            // The note quotes the refused text, so the player can see which value was dropped.
            EXPECT_NE(parsed.notes[0].find(c.text), std::string::npos) << parsed.notes[0];
        }
    }
    // A missing size is an error, unlike a bad one: there is no value to replace.
    EXPECT_EQ(ParseLaunchOptions({"--size"}).error, "--size needs a size such as 1280x720");
}

TEST(LaunchOptions, DefaultDataDirFollowsXdgThenHome) {
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    // Copied before setenv, which may change or free the text that getenv pointed to. After this
    // the old pointer serves only to tell whether the variable was set.
    const std::string xdg = savedXdg ? savedXdg : "";
    setenv("XDG_DATA_HOME", "/data/xdg", 1);
    EXPECT_EQ(DefaultDataDir(), std::filesystem::path("/data/xdg/korvane"));
    // With the XDG variable gone, the folder has to come from HOME.
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(DefaultDataDir(), std::filesystem::path("/home/player/.local/share/korvane"));
    if (savedXdg) setenv("XDG_DATA_HOME", xdg.c_str(), 1);
}

}  // namespace
}  // namespace korvane
