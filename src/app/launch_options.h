#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace korvane {

// Pixels of the window and of the pictures drawn off-screen.
struct WindowSize {
    int width = 1280;
    int height = 720;
    // Each side from 180 to 7680 pixels.
    static constexpr int kMinSide = 180, kMaxSide = 7680;
    bool operator==(const WindowSize&) const = default;
};

// "WIDTHxHEIGHT" with both sides in range; nothing otherwise.
std::optional<WindowSize> ParseWindowSize(const std::string& text);

// What the command line asked for.
struct LaunchOptions {
    bool help = false;
    bool version = false;
    bool headless = false;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> contentDir;
    std::optional<std::uint64_t> seed;
    std::optional<std::uint64_t> frames;
    std::optional<std::filesystem::path> script;
    std::optional<std::filesystem::path> remoteConfig;
    std::optional<std::filesystem::path> settings;
    std::optional<std::filesystem::path> screenshot;
    // Where a script's screenshots with a relative name go (default: the working folder).
    std::optional<std::filesystem::path> picturesDir;
    double screenshotAfter = 1.0;
    // --size WIDTHxHEIGHT: the window's first size and the size of every picture drawn.
    WindowSize size;
    std::optional<std::string> scene;
    // --simulator [LEVEL]: the designers' level simulator, on the profile only read.
    bool simulator = false;
    std::optional<int> simulatorLevel;
};

struct ParsedLaunch {
    LaunchOptions options;
    std::string error;  // empty when the command line was understood
    // Values that were refused and replaced by their defaults, one line each to log.
    std::vector<std::string> notes;
};

ParsedLaunch ParseLaunchOptions(const std::vector<std::string>& args);
std::string LaunchHelp();

// $XDG_DATA_HOME/korvane, else ~/.local/share/korvane; nothing if neither is known.
std::optional<std::filesystem::path> DefaultDataDir();

}  // namespace korvane
