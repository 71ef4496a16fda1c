/*
 * Checks how the level table is built from file names, at and beyond its upper limit. Both tests
 * write small files into a temporary folder, load it and look at the table's size and paths.
 */
#include "data/level_config.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/content.h"
#include "engine/log.h"
#include "temp_dir.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;

// The table is as long as the highest level file; a file named beyond the last level never
// sizes it, and is logged.
TEST(LevelConfig, LevelFilesBeyondTheLastLevelAreSkipped) {
    // Levels 0 to 2 count, which makes three entries. The other five names are refused with one
    // log line apiece: three numbers too high, one of them too large for a 32-bit int, a negative
    // one and one that is no number.
    const TempDir temp{"levels"};
    fs::create_directories(temp.Path() / "levels");
    for (const char* name : {"level-0", "level-1", "level-2", "level-2000000000", "level-10001", "level-99999999999",
                             "level--4", "level-x"})
        std::ofstream(temp.Path() / "levels" / (std::string(name) + ".json")) << "{}";
    const Content content(temp.Path());
    LevelConfig levels;
    LogCapture log;
    levels.Load(content);
    EXPECT_EQ(levels.Count(), 3);
    EXPECT_EQ(levels.Level(2), std::optional<std::string>("levels/level-2"));
    EXPECT_EQ(log.LineCount(), 5) << log.Text();
    for (const char* name : {"level-2000000000.json", "level-10001.json", "level-99999999999.json", "level--4.json"})
        EXPECT_TRUE(log.Contains(name)) << name << ": " << log.Text();
}

TEST(LevelConfig, TheLastLevelStillCounts) {
    const TempDir temp{"levels"};
    fs::create_directories(temp.Path() / "levels");
    const std::string last = "level-" + std::to_string(LevelConfig::kMaxLevel);
    // The unnamed stream closes at the end of the statement, so the file is complete before Load
    // reads it.
    std::ofstream(temp.Path() / "levels" / (last + ".json")) << "{}";
    LevelConfig levels;
    levels.Load(Content(temp.Path()));
    // Levels start at 0, so the table has one entry more than its highest level, even though no
    // lower file exists.
    EXPECT_EQ(levels.Count(), LevelConfig::kMaxLevel + 1);
    EXPECT_EQ(levels.Level(LevelConfig::kMaxLevel), std::optional<std::string>("levels/" + last));
}

}  // namespace
}  // namespace korvane
