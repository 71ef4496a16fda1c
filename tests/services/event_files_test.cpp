/*
 * Events sent through TrackingManager are written by two sinks to separate JSON-lines files and
 * read back as text. The fixture fixes the clock and supplies a temporary folder, so whole lines
 * can be compared, timestamps included. A sink must be registered with TrackingManager::Use to
 * receive the game's events, though it can also be sent to directly. The second test makes one
 * sink's file unwritable and checks that the other is unaffected.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

#include "engine/date_time.h"
#include "engine/log.h"
#include "services/analytics_file_sink.h"
#include "services/attribution_file_sink.h"
#include "services/tracking_manager.h"
#include "temp_dir.h"

namespace korvane {
namespace {

// A file that cannot be opened gives an empty list, so a missing file shows up as a wrong line
// count and not as an error here. The newline ending the last line adds no empty entry.
std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class EventFilesTest : public ::testing::Test {
protected:
    void TearDown() override { TrackingManager::Use(nullptr, nullptr); }

    ManualClock clock{DateTime::FromCivil(2026, 12, 23, 9, 17, 37)};
    ScopedClock scoped{clock};
    TempDir dir{"events"};
};

TEST_F(EventFilesTest, EachServiceAppendsOneJsonLinePerSendToItsOwnFile) {
    const AdImpression impression{"net-a", "banner", "inst-1", 0.5};
    {
        // The sinks live in this block only, so they are detached from the tracking manager before
        // it ends.
        AnalyticsFileSink analytics(dir.Path());
        AttributionFileSink attribution(dir.Path());
        TrackingManager::Use(&analytics, &attribution);
        EXPECT_FALSE(std::filesystem::exists(dir / "analytics.jsonl")) << "opened on the first send";
        TrackingManager::StartLevel(100);
        // Moves the time from 09:17:37 to 09:18:38, crossing a minute, so a timestamp taken once
        // and reused would be noticed.
        clock.Advance(61);
        TrackingManager::WatchAdsSpin();
        TrackingManager::AdsImpression(&impression);
        // Flushed at once: a designer follows the file during the run.
        EXPECT_EQ(Lines(dir / "analytics.jsonl").size(), 3u);
        TrackingManager::Use(nullptr, nullptr);
    }
    {
        // A second sink on the same folder stands for a later run: its line must follow the
        // earlier three, not replace them. It is sent to directly, so the attribution file gets no
        // fourth line.
        AnalyticsFileSink laterRun(dir.Path());
        laterRun.Send("LEVEL_COMPLETE", {{"game_level", 7}});
    }

    EXPECT_EQ(Lines(dir / "analytics.jsonl"),
              (std::vector<std::string>{
                  R"({"time":"2026-12-23T09:17:37","service":"analytics","event":"LEVEL_START","params":{"game_level":100}})",
                  R"({"time":"2026-12-23T09:18:38","service":"analytics","event":"WATCH_AD_SPIN","params":{}})",
                  R"({"time":"2026-12-23T09:18:38","service":"analytics","event":"ad_impression","params":{"ad_platform":"korvane-ads","ad_source":"net-a","ad_unit_name":"banner","ad_format":"inst-1","currency":"USD","value":"0.5"}})",
                  R"({"time":"2026-12-23T09:18:38","service":"analytics","event":"LEVEL_COMPLETE","params":{"game_level":7}})",
              }));
    // The attribution service receives its parameters as strings, so the level is "100" in quotes
    // here but a bare number in the analytics file.
    EXPECT_EQ(Lines(dir / "attribution.jsonl"),
              (std::vector<std::string>{
                  R"({"time":"2026-12-23T09:17:37","service":"attribution","event":"LEVEL_START","params":{"game_level":"100"}})",
                  R"({"time":"2026-12-23T09:18:38","service":"attribution","event":"WATCH_AD_SPIN","params":{}})",
                  R"({"time":"2026-12-23T09:18:38","service":"attribution","event":"ad_impression","params":{"ad_platform":"korvane-ads","ad_source":"net-a","ad_unit_name":"banner","ad_format":"inst-1","currency":"USD","value":"0.5"}})",
              }));
}

TEST_F(EventFilesTest, AFileThatCannotBeWrittenIsReportedOnceAndTheGameGoesOn) {
    struct Case {
        std::string name;
        std::function<std::filesystem::path(const TempDir&)> unwritableDataDir;
    };
    const std::vector<Case> cases = {
        {"data folder is a file",
         [](const TempDir& d) {
             // The temporary stream closes at the end of this statement, so the file exists before
             // its path is used as a folder.
             std::ofstream(d / "blocked") << "not a folder";
             return d / "blocked";
         }},
        {"disk full",
         [](const TempDir& d) {
             std::filesystem::create_directories(d / "full");
             // On Linux, /dev/full can be opened but refuses writes for lack of space, so this
             // case fails while writing, where the one above fails earlier.
             std::filesystem::create_symlink("/dev/full", d / "full" / "analytics.jsonl");
             return d / "full";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Systems without this device skip the case.
        if (c.name == "disk full" && !std::filesystem::exists("/dev/full")) continue;
        const TempDir caseDir("unwritable");
        AnalyticsFileSink analytics(c.unwritableDataDir(caseDir));
        AttributionFileSink attribution(caseDir / "good");
        TrackingManager::Use(&analytics, &attribution);
        LogCapture log;
        TrackingManager::BuyUnitPack("RARE");
        TrackingManager::WatchAdsSpin();

        // Several sends fail, yet just one line is logged, so a long run does not fill the log
        // with the same message.
        EXPECT_EQ(log.LineCount(), 1) << log.Text();
        EXPECT_TRUE(log.Contains("analytics events")) << log.Text();
        EXPECT_TRUE(log.Contains("not recorded")) << log.Text();
        // Two calls give three lines: the spin sends one event, as in the test above, and the pack
        // purchase sends two.
        EXPECT_EQ(Lines(caseDir / "good" / "attribution.jsonl").size(), 3u) << "the other service loses nothing";
    }
}

}  // namespace
}  // namespace korvane
