// korvane-sim: the designers' batch battles. One camp against one level many times, or
// simulated players through the campaign; see --help.

#include <cstdio>
#include <string>
#include <vector>

#include "korvane_sim/camp_text.h"
#include "korvane_sim/campaign.h"
#include "korvane_sim/headless_game.h"
#include "korvane_sim/level_trial.h"
#include "korvane_sim/sim_options.h"
#include "korvane_sim/svg_chart.h"

namespace {

using namespace korvane::sim;

int Fail(const std::string& why) {
    std::fprintf(stderr, "korvane-sim: %s\n", why.c_str());
    return 1;
}

int RunLevel(HeadlessGame& game, const SimOptions& o) {
    if (o.level >= game.LevelCount())
        return Fail("level " + std::to_string(o.level) + " is not in the table (levels 0.." +
                    std::to_string(game.LevelCount() - 1) + ")");
    std::string error;
    const auto camp = ParseCamp(o.camp, error);
    if (!error.empty()) return Fail(error);
    LevelTrial::Run(game, camp, o.level, o.runs, o.seed).Print(o.csv);
    return 0;
}

int RunCampaign(HeadlessGame& game, const SimOptions& o) {
    const int levels = o.levels.value_or(game.LevelCount());
    if (levels > game.LevelCount())
        return Fail("--levels " + std::to_string(levels) + ": the table has " + std::to_string(game.LevelCount()));
    Campaign campaign(game, {.players = o.players,
                             .levels = levels,
                             .maxTries = o.maxTries,
                             .bonus = o.bonus,
                             .lossShare = o.lossShare,
                             .seed = o.seed});
    campaign.Play();
    campaign.Print(o.csv);
    std::string error;
    if (o.plot && !WriteCampaignChart(campaign.Levels(), *o.plot, error)) return Fail(error);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const ParsedSimOptions parsed = ParseSimOptions(args, KORVANE_CONTENT_DIR);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "korvane-sim: %s\n\n%s", parsed.error.c_str(), SimHelp().c_str());
        return 2;
    }
    const SimOptions& o = parsed.options;
    if (o.mode == SimMode::Help) {
        std::fputs(SimHelp().c_str(), stdout);
        return 0;
    }
    HeadlessGame game(o.contentDir);
    if (game.LevelCount() == 0 || !game.HasUnitTable())
        return Fail("no level armies or no unit table under " + o.contentDir.string());
    return o.mode == SimMode::Level ? RunLevel(game, o) : RunCampaign(game, o);
}
