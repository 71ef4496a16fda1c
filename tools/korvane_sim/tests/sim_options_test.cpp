/*
 * Pins down how a command line turns into either SimOptions or an error message. A line goes
 * through Parse, which cuts it into words and hands them to ParseSimOptions. An empty error means
 * the line was accepted, so the tests that go on to read the options assert that first. Refusals
 * are compared by their full text, so rewording a message means changing the table here too.
 */
#include "korvane_sim/sim_options.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <thread>

namespace korvane::sim {
namespace {

// Splits at whitespace and knows no quoting, so an option value in these tests cannot contain a
// space. An empty line gives an empty argument list.
ParsedSimOptions Parse(const std::string& line) {
    std::istringstream words(line);
    std::vector<std::string> args;
    for (std::string word; words >> word;) args.push_back(word);
    return ParseSimOptions(args, "content");
}

// A command line and the exact message it must be refused with.
struct Refused {
    const char* line;
    const char* error;
};

TEST(SimOptions, RefusesWithTheReason) {
    // The sweep rows go through the ways a range can be malformed: reversed ends, a missing end, a
    // third dot, a minus sign and a wrong separator. The later rows hold lines whose options are
    // well formed one by one but do not belong together.
    const Refused cases[] = {
        {"--level 3 --camp SwordMan-1 --jobs 0", "--jobs: \"0\" is not a whole number of at least 1"},
        {"--campaign --jobs -2", "--jobs: \"-2\" is not a whole number of at least 1"},
        {"--campaign --jobs", "--jobs needs a number"},
        {"--sweep 9..3 --camp SwordMan-1", "--sweep: \"9..3\" is not a range of levels FROM..TO with FROM at most TO"},
        {"--sweep 3 --camp SwordMan-1", "--sweep: \"3\" is not a range of levels FROM..TO with FROM at most TO"},
        {"--sweep 3.. --camp SwordMan-1", "--sweep: \"3..\" is not a range of levels FROM..TO with FROM at most TO"},
        {"--sweep ..7 --camp SwordMan-1", "--sweep: \"..7\" is not a range of levels FROM..TO with FROM at most TO"},
        {"--sweep 3...7 --camp SwordMan-1", "--sweep: \"3...7\" is not a range of levels FROM..TO with FROM at most TO"},
        {"--sweep -1..7 --camp SwordMan-1", "--sweep: \"-1..7\" is not a range of levels FROM..TO with FROM at most TO"},
        {"--sweep 3-7 --camp SwordMan-1", "--sweep: \"3-7\" is not a range of levels FROM..TO with FROM at most TO"},
        {"--sweep", "--sweep needs levels FROM..TO"},
        {"--sweep 3..7", "--sweep needs --camp"},
        {"--sweep 3..7 --level 4 --camp SwordMan-1",
         "give one of --level N --camp TEXT, --sweep FROM..TO --camp TEXT or --campaign"},
        {"--sweep 3..7 --campaign", "give one of --level N --camp TEXT, --sweep FROM..TO --camp TEXT or --campaign"},
        {"", "give one of --level N --camp TEXT, --sweep FROM..TO --camp TEXT or --campaign"},
        {"--sweep 3..7 --camp SwordMan-1 --players 4",
         "--players, --player, --levels, --max-tries and --loss-share go with --campaign"},
        {"--campaign --player lazy", "--player: \"lazy\" is not never-video, typical or thorough"},
        {"--level 3 --camp SwordMan-1 --plot level.svg", "--plot goes with --campaign or --sweep"},
        {"--campaign --camp SwordMan-1", "--camp goes with --level or --sweep"},
    };
    // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and the trace names
    // the row that failed.
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(Parse(c.line).error, c.error);
    }
}

TEST(SimOptions, ReadsASweep) {
    const ParsedSimOptions parsed = Parse("--sweep 3..7 --camp SwordMan-1 --runs 5 --jobs 4 --plot sweep.svg --csv");
    ASSERT_EQ(parsed.error, "");
    const SimOptions& o = parsed.options;
    EXPECT_EQ(o.mode, SimMode::Sweep);
    EXPECT_EQ(o.firstLevel, 3);
    EXPECT_EQ(o.lastLevel, 7);
    EXPECT_EQ(o.runs, 5);
    EXPECT_EQ(o.jobs, 4);
    EXPECT_EQ(o.plot, std::filesystem::path("sweep.svg"));
    EXPECT_TRUE(o.csv);
}

// Both spellings must give the same bounds, 12 and 12. It also shows that FROM may equal TO, while
// 9..3 in the table above is refused.
TEST(SimOptions, ALevelIsARangeOfOne) {
    for (const char* line : {"--level 12 --camp SwordMan-1", "--sweep 12..12 --camp SwordMan-1"}) {
        SCOPED_TRACE(line);
        const ParsedSimOptions parsed = Parse(line);
        ASSERT_EQ(parsed.error, "");
        EXPECT_EQ(parsed.options.firstLevel, 12);
        EXPECT_EQ(parsed.options.lastLevel, 12);
    }
}

TEST(SimOptions, JobsDefaultToOneACore) {
    const ParsedSimOptions parsed = Parse("--campaign");
    ASSERT_EQ(parsed.error, "");
    // hardware_concurrency may return 0 when the number of cores is unknown, hence the floor of 1.
    EXPECT_EQ(parsed.options.jobs, static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));
}

}  // namespace
}  // namespace korvane::sim
