// korvane-sim: the designers' batch battles. One camp against one level or a range of
// levels many times, or simulated players through the campaign; see --help.

#include <cstdio>
#include <string>
#include <vector>

#include "korvane_sim/camp_text.h"
#include "korvane_sim/campaign.h"
#include "korvane_sim/headless_game.h"
#include "korvane_sim/level_sweep.h"
#include "korvane_sim/level_trial.h"
#include "korvane_sim/sim_options.h"
#include "korvane_sim/svg_chart.h"

namespace {

using namespace korvane::sim;

// Gives exit status 1, so a caller can report and leave in one return statement.
int Fail(const std::string& why) {
    std::fprintf(stderr, "korvane-sim: %s\n", why.c_str());
    return 1;
}

// --level and --sweep: the camp against levels firstLevel..lastLevel.
int RunLevels(HeadlessGame& game, const SimOptions& o) {
    // Levels count from 0, so with 40 of them 39 is the last that passes. The upper end alone is
    // checked, because option parsing already keeps firstLevel between 0 and lastLevel.
    if (o.lastLevel >= game.LevelCount())
        return Fail("level " + std::to_string(o.lastLevel) + " is not in the table (levels 0.." +
                    std::to_string(game.LevelCount() - 1) + ")");
    std::string error;
    const auto camp = ParseCamp(o.camp, error);
    if (!error.empty()) return Fail(error);
    const auto trials = LevelTrial::Fight(game, camp, o.firstLevel, o.lastLevel, o.runs, o.seed, o.jobs, error);
    if (!trials) return Fail(error);
    if (o.mode == SimMode::Level) {
        // Level mode sets both ends of the range to the same level, so the first trial is the one
        // asked for.
        trials->front().Print(o.csv);
        return 0;
    }
    PrintSweep(*trials, o.csv);
    // The table is already printed here, so a chart that cannot be written costs the exit status
    // but not the numbers.
    if (o.plot && !WriteChart(SweepChart(*trials), *o.plot, error)) return Fail(error);
    return 0;
}

int RunCampaign(HeadlessGame& game, const SimOptions& o) {
    const int levels = o.levels.value_or(game.LevelCount());
    // A count, not an index: asking for as many levels as the table holds is allowed.
    if (levels > game.LevelCount())
        return Fail("--levels " + std::to_string(levels) + ": the table has " + std::to_string(game.LevelCount()));
    Campaign campaign(game, {.players = o.players,
                             .levels = levels,
                             .maxTries = o.maxTries,
                             .style = o.style,
                             .lossShare = o.lossShare,
                             .seed = o.seed});
    std::string error;
    if (!campaign.Play(o.jobs, error)) return Fail(error);
    campaign.Print(o.csv);
    if (o.plot && !WriteChart(CampaignChart(campaign.Levels()), *o.plot, error)) return Fail(error);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const ParsedSimOptions parsed = ParseSimOptions(args, KORVANE_CONTENT_DIR);
    // A bad command line ends with 2 and the help on stderr, apart from the 1 that Fail gives when
    // a run goes wrong.
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "korvane-sim: %s\n\n%s", parsed.error.c_str(), SimHelp().c_str());
        return 2;
    }
    const SimOptions& o = parsed.options;
    // Answered before the game is built, so help needs no content folder.
    if (o.mode == SimMode::Help) {
        std::fputs(SimHelp().c_str(), stdout);
        return 0;
    }
    HeadlessGame game(o.contentDir);
    if (game.LevelCount() == 0 || !game.HasUnitTable())
        return Fail("no level armies or no unit table under " + o.contentDir.string());
    return o.mode == SimMode::Campaign ? RunCampaign(game, o) : RunLevels(game, o);
}
