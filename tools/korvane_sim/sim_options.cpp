#include "korvane_sim/sim_options.h"

#include <charconv>
#include <limits>

namespace korvane::sim {
namespace {

template <class Number>
bool ParseNumber(const std::string& text, Number& value, Number min) {
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    return !text.empty() && error == std::errc{} && ptr == end && value >= min;
}

}  // namespace

ParsedSimOptions ParseSimOptions(const std::vector<std::string>& args, std::filesystem::path defaultContentDir) {
    ParsedSimOptions parsed;
    SimOptions& o = parsed.options;
    o.contentDir = std::move(defaultContentDir);
    bool help = false, levelMode = false, campaignMode = false, campaignOnly = false;
    for (std::size_t i = 0; i < args.size() && parsed.error.empty(); ++i) {
        const std::string& arg = args[i];
        const auto value = [&](const char* what) -> const std::string* {
            if (i + 1 < args.size()) return &args[++i];
            parsed.error = arg + " needs " + what;
            return nullptr;
        };
        const auto number = [&](auto& out, auto min) {
            if (const std::string* text = value("a number"))
                if (!ParseNumber(*text, out, min))
                    parsed.error = arg + ": \"" + *text + "\" is not a whole number of at least " + std::to_string(min);
        };
        if (arg == "--help" || arg == "-h") {
            help = true;
        } else if (arg == "--level") {
            levelMode = true;
            number(o.level, 0);
        } else if (arg == "--camp") {
            if (const std::string* text = value("a camp text")) o.camp = *text;
        } else if (arg == "--runs") {
            number(o.runs, 1);
        } else if (arg == "--seed") {
            number(o.seed, std::uint64_t{0});
        } else if (arg == "--csv") {
            o.csv = true;
        } else if (arg == "--content") {
            if (const std::string* dir = value("a folder")) o.contentDir = *dir;
        } else if (arg == "--campaign") {
            campaignMode = true;
        } else if (arg == "--players") {
            campaignOnly = true;
            number(o.players, 1);
        } else if (arg == "--levels") {
            campaignOnly = true;
            int levels = 0;
            number(levels, 1);
            o.levels = levels;
        } else if (arg == "--max-tries") {
            campaignOnly = true;
            number(o.maxTries, 1);
        } else if (arg == "--bonus") {
            campaignOnly = true;
            o.bonus = true;
        } else if (arg == "--loss-share") {
            campaignOnly = true;
            if (const std::string* text = value("a share from 0 to 1"))
                if (!ParseNumber(*text, o.lossShare, 0.0) || o.lossShare > 1.0)
                    parsed.error = arg + ": \"" + *text + "\" is not a share from 0 to 1";
        } else if (arg == "--plot") {
            campaignOnly = true;
            if (const std::string* file = value("a file")) o.plot = *file;
        } else {
            parsed.error = "unknown option " + arg;
        }
    }
    if (!parsed.error.empty() || help) return parsed;
    if (levelMode == campaignMode)
        parsed.error = "give either --level N --camp TEXT or --campaign";
    else if (levelMode && o.camp.empty())
        parsed.error = "--level needs --camp";
    else if (levelMode && campaignOnly)
        parsed.error = "--players, --levels, --max-tries, --bonus, --loss-share and --plot go with --campaign";
    else if (campaignMode && !o.camp.empty())
        parsed.error = "--camp goes with --level";
    else
        o.mode = levelMode ? SimMode::Level : SimMode::Campaign;
    return parsed;
}

std::string SimHelp() {
    return "Usage: korvane-sim --level N --camp TEXT [--runs R] [--seed S] [--csv]\n"
           "       korvane-sim --campaign [--players P] [--levels L] [--seed S] [--bonus]\n"
           "                   [--max-tries T] [--loss-share F] [--plot FILE.svg] [--csv]\n"
           "\n"
           "Fights the game's real battles headless, at 60 Hz logic steps, as fast as the\n"
           "machine allows. The same seed gives the same numbers.\n"
           "\n"
           "  --level N         fight level N's army with the camp, R times with seeds S, S+1, ...\n"
           "  --camp TEXT       15 camp positions, row-major 3x5, column 0 the front line:\n"
           "                    \"SwordMan-3,,Archer-2,,,...\" (fewer positions are left empty)\n"
           "  --runs R          battles to fight (default 20)\n"
           "  --campaign        play P simulated players from a new profile through levels\n"
           "                    0..L-1: after every battle they spend all gold on common\n"
           "                    packs, merge what pairs and deploy the strongest troops\n"
           "  --players P       simulated players, player p plays with seed S+p (default 20)\n"
           "  --levels L        levels to play (default: every level of the table)\n"
           "  --max-tries T     a player who loses a level T times stops there (default 30)\n"
           "  --bonus           take the nXGold bonus on every win (default: never)\n"
           "  --loss-share F    what-if: a lost battle also pays this share (0..1) of the\n"
           "                    level's gold; the game pays only 200 + 10 per enemy killed\n"
           "  --plot FILE.svg   also write a chart of first-try win rate and army strengths\n"
           "  --seed S          first seed (default 1)\n"
           "  --csv             comma-separated output for spreadsheets\n"
           "  --content DIR     the game content folder (default: this build's content)\n"
           "  --help            show this help and exit\n";
}

}  // namespace korvane::sim
