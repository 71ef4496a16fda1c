/*
 * Turns command-line arguments into launch options, and supplies the help text and the default
 * data folder. Arguments are read left to right in one pass; an option that takes a value consumes
 * the next argument, and a repeated option overrides its earlier value. The first error stops the
 * pass and is returned as text beside the options read so far, so a caller has to look at the
 * error before using them. Milder problems become notes and do not stop anything.
 */
#include "app/launch_options.h"

#include <charconv>
#include <cstdlib>
#include <limits>

namespace korvane {
namespace {

// The whole text must be a number from 0 to 3600: "1.5" passes, "1.5s" does not. The comparisons
// also turn away "nan" and "inf". A number out of range, such as "7200", is already stored in
// value when false is returned.
bool ParseSeconds(const std::string& text, double& value) {
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    return !text.empty() && error == std::errc{} && ptr == end && value >= 0.0 && value <= 3600.0;
}

// Takes digits only: a sign, a space, trailing text or a number beyond 64 bits gives false and
// leaves no usable value.
bool ParseUnsigned(const std::string& text, std::uint64_t& value) {
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    return !text.empty() && error == std::errc{} && ptr == end;
}

}  // namespace

std::optional<WindowSize> ParseWindowSize(const std::string& text) {
    // The split is at the first lower-case x, so "1280x720" gives 1280 and 720, while "1x2x3"
    // fails because "2x3" is no number.
    const std::size_t x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    std::uint64_t w = 0, h = 0;
    if (!ParseUnsigned(text.substr(0, x), w) || !ParseUnsigned(text.substr(x + 1), h)) return std::nullopt;
    // The range is checked on the 64-bit numbers, before the casts to int, so a huge side cannot
    // wrap into a valid one.
    const auto inRange = [](std::uint64_t side) {
        return side >= WindowSize::kMinSide && side <= WindowSize::kMaxSide;
    };
    if (!inRange(w) || !inRange(h)) return std::nullopt;
    return WindowSize{static_cast<int>(w), static_cast<int>(h)};
}

ParsedLaunch ParseLaunchOptions(const std::vector<std::string>& args) {
    ParsedLaunch parsed;
    LaunchOptions& o = parsed.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Moves i past the value so that the loop does not read it as an option. The next argument
        // is taken whatever it looks like: in "--seed --headless" the second becomes the seed's
        // text and is reported as no number. The reference arg still names the option after the
        // move.
        const auto value = [&](const char* what) -> const std::string* {
            if (i + 1 < args.size()) return &args[++i];
            parsed.error = arg + " needs " + what;
            return nullptr;
        };
        // The target is written only on success, so an empty optional keeps meaning that the
        // option was not given.
        const auto number = [&](std::optional<std::uint64_t>& out) {
            if (const std::string* text = value("a number")) {
                std::uint64_t n = 0;
                if (ParseUnsigned(*text, n))
                    out = n;
                else
                    parsed.error = arg + ": \"" + *text + "\" is not a whole number";
            }
        };
        if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--version") {
            o.version = true;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--data-dir") {
            if (const std::string* dir = value("a folder")) o.dataDir = *dir;
        } else if (arg == "--content") {
            if (const std::string* dir = value("a folder")) o.contentDir = *dir;
        } else if (arg == "--seed") {
            number(o.seed);
        } else if (arg == "--frames") {
            number(o.frames);
        } else if (arg == "--remote-config") {
            if (const std::string* file = value("a file")) o.remoteConfig = *file;
        } else if (arg == "--settings") {
            if (const std::string* file = value("a file")) o.settings = *file;
        } else if (arg == "--screenshot") {
            if (const std::string* file = value("a file")) o.screenshot = *file;
        } else if (arg == "--pictures") {
            if (const std::string* dir = value("a folder")) o.picturesDir = *dir;
        } else if (arg == "--after") {
            if (const std::string* text = value("a number of seconds"))
                if (!ParseSeconds(*text, o.screenshotAfter))
                    parsed.error = arg + ": \"" + *text + "\" is not a number of seconds up to an hour";
        } else if (arg == "--size") {
            // A size that cannot be used is only noted, and the run goes on with the size held so
            // far, be it the default or that of an earlier --size.
            if (const std::string* text = value("a size such as 1280x720")) {
                if (const auto size = ParseWindowSize(*text))
                    o.size = *size;
                else
                    parsed.notes.push_back("--size: \"" + *text + "\" is no size from " +
                                           std::to_string(WindowSize::kMinSide) + " to " +
                                           std::to_string(WindowSize::kMaxSide) + " pixels a side; using " +
                                           std::to_string(o.size.width) + "x" + std::to_string(o.size.height));
            }
        } else if (arg == "--scene") {
            if (const std::string* name = value("a scene name")) o.scene = *name;
        } else if (arg == "--simulator") {
            o.simulator = true;
            // The level is optional: a number right after it.
            std::uint64_t level = 0;
            // Only looks ahead: "--simulator 3" consumes the 3, but in "--simulator --headless"
            // the second argument is left for the next round. A number too long for 64 bits is
            // left as well and ends up as an unknown option.
            if (i + 1 < args.size() && ParseUnsigned(args[i + 1], level)) {
                ++i;
                // Checked before the cast, as the level is held as an int.
                if (level > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
                    parsed.error = arg + ": " + args[i] + " is not a level";
                else
                    o.simulatorLevel = static_cast<int>(level);
            }
        } else if (arg == "--script") {
            if (const std::string* file = value("a file")) o.script = *file;
        } else {
            parsed.error = "unknown option " + arg;
        }
        // Stopping here keeps the first error from being overwritten by a later one.
        if (!parsed.error.empty()) break;
    }
    // Checked after the loop so that the order of the two options does not matter.
    if (parsed.error.empty() && o.simulator && o.scene)
        parsed.error = "--simulator opens its own scene; leave out --scene";
    return parsed;
}

std::string LaunchHelp() {
    // The defaults named in this text are written out by hand, so a change to a default has to be
    // repeated here.
    return "Usage: korvane [options]\n"
           "\n"
           "  --help             show this help and exit\n"
           "  --version          show the version and exit\n"
           "  --headless         no window and no sound; fixed 60 Hz logic steps as fast as\n"
           "                     the machine allows\n"
           "  --data-dir DIR     where the player's profile is kept\n"
           "                     (default $XDG_DATA_HOME/korvane or ~/.local/share/korvane)\n"
           "  --content DIR      the game content folder (default: the one beside the game)\n"
           "  --seed N           seed of the run's random source: same seed, same game\n"
           "  --frames N         run N logic frames, then exit\n"
           "  --script FILE      play a test script (see README), then exit; non-zero exit\n"
           "                     status if a step fails; drawn in the window unless --headless\n"
           "  --remote-config FILE  tuning values published for this run\n"
           "                     (default: remote-config.json in the data folder)\n"
           "  --settings FILE    account keys, passwords and test switches of this run\n"
           "                     (default: settings.json in the data folder)\n"
           "  --screenshot FILE  draw off-screen (no display needed) and write a PNG\n"
           "  --after SECONDS    game time before the screenshot (default 1)\n"
           "  --pictures DIR     where a script's screenshots go (default: this folder)\n"
           "  --size WxH         pixels of the window and of every picture drawn\n"
           "                     (default 1280x720; a phone is e.g. 1560x720, a tablet 960x720)\n"
           "  --scene NAME       open this scene instead of the start-up (Gallery: the UI kit)\n"
           "  --simulator [LEVEL]  the designers' level simulator: the armies of level LEVEL\n"
           "                     (default 0) against the simulator's own army; the profile is\n"
           "                     only read\n";
}

std::optional<std::filesystem::path> DefaultDataDir() {
    // A variable that is set but empty counts as not set. With XDG_DATA_HOME=/d the result is
    // /d/korvane, otherwise HOME=/h gives /h/.local/share/korvane. The folder is neither checked
    // nor created here.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "korvane";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "korvane";
    return std::nullopt;
}

}  // namespace korvane
