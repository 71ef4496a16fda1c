/*
 * Plays a text script against the game driver, one step per line. Run cuts the script into trimmed
 * lines, skips blanks and # comments, and passes the others to RunStep, which splits them with
 * Words, checks the word count and calls the driver. The first failed step is logged with its line
 * number and makes Run return false; quit or the end of the script gives true. A stop request
 * counts as a failed step.
 */
#include "engine/script_runner.h"

#include <charconv>
#include <cstdio>

#include "engine/log.h"

namespace korvane {
namespace {

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    // Returning here matters for text that is all blanks: substr at npos would throw.
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// A day of game time is far past any test; larger waits are typos.
constexpr double kLongestWait = 86400.0;
constexpr int kMostFrames = 86400 * 60;  // a day of 60 Hz steps

bool ParseNumber(std::string_view text, double& value) {
    const auto* end = text.data() + text.size();
    auto [ptr, error] = std::from_chars(text.data(), end, value);
    // The whole text has to be consumed, so "1.5s" is refused. NaN fails too, as its comparisons
    // are false.
    return error == std::errc{} && ptr == end && value >= 0.0 && value <= kLongestWait;
}

bool ParseCount(std::string_view text, int& value) {
    const auto* end = text.data() + text.size();
    auto [ptr, error] = std::from_chars(text.data(), end, value);
    return error == std::errc{} && ptr == end && value >= 0 && value <= kMostFrames;
}

constexpr const char* kStopped = "stopped: the run was asked to end";

std::string Unquote(std::string_view text) {
    // Strips one outer pair; a lone quote stays. Quotes let a step give an empty text or one with
    // spaces at its ends.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
    return std::string(text);
}

}  // namespace

std::vector<std::string> ScriptRunner::Words(std::string_view line, std::size_t maxWords) {
    std::vector<std::string> words;
    line = Trim(line);
    while (!line.empty()) {
        // The last allowed word takes the rest of the line, spaces included: with maxWords 3,
        // expect-text gold 1 200 gives "1 200" as its third word. With maxWords 0 this test never
        // holds, so the line is split completely.
        if (words.size() + 1 == maxWords) {
            words.emplace_back(line);
            break;
        }
        const auto space = line.find_first_of(" \t");
        words.emplace_back(line.substr(0, space));
        line = space == std::string_view::npos ? std::string_view{} : Trim(line.substr(space));
    }
    return words;
}

DriverResult ScriptRunner::RunStep(std::string_view line, bool& quit) {
    const auto words = Words(line, 3);
    // Run skips blank lines, so there is a first word.
    const std::string& command = words[0];
    const auto needs = [&](std::size_t count, const char* usage) -> DriverResult {
        // Extra words still show in the capped split: "wait 1 2 3" gives three words, the last "2
        // 3", and fails the count of 2.
        if (words.size() == count) return {};
        return DriverResult::Fail(std::string("usage: ") + usage);
    };
    if (command == "wait") {
        if (auto usage = needs(2, "wait SECONDS"); !usage.ok) return usage;
        double seconds = 0.0;
        if (!ParseNumber(words[1], seconds)) return DriverResult::Fail("\"" + words[1] + "\" is not a number of seconds up to a day");
        // The driver is given stopRequested_ too, and false from it is reported as a stop.
        return driver_.StepSeconds(seconds, stopRequested_) ? DriverResult{} : DriverResult::Fail(kStopped);
    }
    if (command == "frames") {
        if (auto usage = needs(2, "frames N"); !usage.ok) return usage;
        int frames = 0;
        if (!ParseCount(words[1], frames)) return DriverResult::Fail("\"" + words[1] + "\" is not a frame count up to a day");
        return driver_.StepFrames(frames, stopRequested_) ? DriverResult{} : DriverResult::Fail(kStopped);
    }
    if (command == "tap") {
        if (auto usage = needs(2, "tap NAME-OR-PATH"); !usage.ok) return usage;
        return driver_.Tap(words[1]);
    }
    if (command == "drag") {
        // Split again without a cap: the three-word split would let "drag A B C" through with "B
        // C" as its end point.
        const auto parts = Words(line, 0);
        if (parts.size() != 3) return DriverResult::Fail("usage: drag FROM TO");
        return driver_.Drag(parts[1], parts[2]);
    }
    if (command == "expect-text") {
        if (auto usage = needs(3, "expect-text NAME-OR-PATH TEXT"); !usage.ok) return usage;
        const auto actual = driver_.ReadText(words[1]);
        if (!actual) return DriverResult::Fail("no label on \"" + words[1] + "\"");
        const std::string expected = Unquote(words[2]);
        if (*actual != expected)
            return DriverResult::Fail("label of \"" + words[1] + "\" reads \"" + *actual + "\", expected \"" + expected + "\"");
        return {};
    }
    if (command == "type") {
        // Split in two, so the text keeps its inner spaces.
        const auto parts = Words(line, 2);
        if (parts.size() != 2) return DriverResult::Fail("usage: type TEXT");
        return driver_.Type(Unquote(parts[1]));
    }
    if (command == "screenshot") {
        if (auto usage = needs(2, "screenshot FILE"); !usage.ok) return usage;
        return screenshot_ ? screenshot_(words[1]) : DriverResult::Fail("screenshots are not available in this run");
    }
    if (command == "say") {
        const auto parts = Words(line, 2);
        if (parts.size() != 2) return DriverResult::Fail("usage: say TEXT");
        Log::Info(Unquote(parts[1]));
        return {};
    }
    if (command == "quit") {
        quit = true;
        return {};
    }
    return DriverResult::Fail("unknown step \"" + command + "\"");
}

bool ScriptRunner::Run(std::string_view script, std::string_view source) {
    int lineNumber = 0;
    while (!script.empty()) {
        const auto newline = script.find('\n');
        // On a last line without a newline, find gives npos and substr takes the rest. Trim also
        // drops the carriage return of a CRLF ending.
        const std::string_view line = Trim(script.substr(0, newline));
        script = newline == std::string_view::npos ? std::string_view{} : script.substr(newline + 1);
        // Counted before the skip below, so the logged number matches the script's own lines.
        ++lineNumber;
        if (line.empty() || line.front() == '#') continue;
        bool quit = false;
        // Checked before each step, so a stop request also ends scripts whose steps take no game
        // time.
        const DriverResult result = StopRequested() ? DriverResult::Fail(kStopped) : RunStep(line, quit);
        if (!result.ok) {
            Log::Error("script " + std::string(source) + " line " + std::to_string(lineNumber) + " (" +
                       std::string(line) + "): " + result.why);
            return false;
        }
        if (quit) break;
    }
    return true;
}

}  // namespace korvane
