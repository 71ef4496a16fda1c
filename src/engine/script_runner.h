#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/test_driver.h"

namespace korvane {

// Plays a tester's script through the test driver. One step per line; blank lines and
// lines starting with '#' are skipped:
//   wait SECONDS | frames N | tap NAME-OR-PATH | drag FROM TO |
//   expect-text NAME-OR-PATH TEXT | type TEXT | screenshot FILE | quit
// TEXT is the rest of the line; surrounding double quotes are removed.
class ScriptRunner {
public:
    // Writes a picture of the current frame; false and a reason when it cannot.
    using Screenshot = std::function<DriverResult(const std::string& file)>;

    // stopRequested, if set, is asked between steps and between the frames of a wait or
    // frames step: true stops the script there.
    ScriptRunner(TestDriver& driver, Screenshot screenshot, TestDriver::StopRequested stopRequested = nullptr)
        : driver_(driver), screenshot_(std::move(screenshot)), stopRequested_(std::move(stopRequested)) {}

    // Runs the script; on the first failing step, or when stopped, prints which line and
    // why and returns false. source names the script in messages.
    bool Run(std::string_view script, std::string_view source);

    // Splits a line into its command and arguments (exposed for tests).
    static std::vector<std::string> Words(std::string_view line, std::size_t maxWords);

private:
    DriverResult RunStep(std::string_view line, bool& quit);
    bool StopRequested() const { return stopRequested_ && stopRequested_(); }

    TestDriver& driver_;
    Screenshot screenshot_;
    TestDriver::StopRequested stopRequested_;
};

}  // namespace korvane
