/*
 * Turns the command line into SimOptions and holds the help text. ParseSimOptions fills in
 * defaults, walks the arguments once while recording which modes and campaign-only options it saw,
 * and checks how they combine only after the walk, so options may come in any order. The first
 * problem stops the walk and is returned as text in error for the caller to print; nothing here
 * prints or exits. Numbers pass through ParseNumber, which takes a text only as a whole.
 */
#include "korvane_sim/sim_options.h"

#include <algorithm>
#include <charconv>
#include <thread>

namespace korvane::sim {
namespace {

// from_chars must use up the text, so "12x" fails although 12 has already been written to value;
// on false, value is not to be relied on. Spaces, a leading plus, numbers too large for the type
// and, for an unsigned type, a minus sign are refused too. NaN fails the comparison with min.
template <class Number>
bool ParseNumber(const std::string& text, Number& value, Number min) {
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    return !text.empty() && error == std::errc{} && ptr == end && value >= min;
}

// One worker process a core.
int DefaultJobs() { return static_cast<int>(std::max(1u, std::thread::hardware_concurrency())); }

// "FROM..TO", both levels, FROM at most TO.
bool ParseLevelRange(const std::string& text, int& from, int& to) {
    // "5..10" splits at the first pair of dots into 5 and 10. A missing end as in "5.." fails
    // because ParseNumber refuses an empty text.
    const std::size_t dots = text.find("..");
    return dots != std::string::npos && ParseNumber(text.substr(0, dots), from, 0) &&
           ParseNumber(text.substr(dots + 2), to, 0) && from <= to;
}

}  // namespace

ParsedSimOptions ParseSimOptions(const std::vector<std::string>& args, std::filesystem::path defaultContentDir) {
    ParsedSimOptions parsed;
    SimOptions& o = parsed.options;
    // Set before the walk so that --content and --jobs can replace these two.
    o.contentDir = std::move(defaultContentDir);
    o.jobs = DefaultJobs();
    bool help = false, levelMode = false, sweepMode = false, campaignMode = false, campaignOnly = false;
    for (std::size_t i = 0; i < args.size() && parsed.error.empty(); ++i) {
        const std::string& arg = args[i];
        // Takes the next argument as this option's value by moving i, even if it starts with
        // dashes: "--camp --csv" reads "--csv" as the camp. arg still refers to the option itself,
        // so the messages name it.
        const auto value = [&](const char* what) -> const std::string* {
            if (i + 1 < args.size()) return &args[++i];
            parsed.error = arg + " needs " + what;
            return nullptr;
        };
        // min also fixes the type: ParseNumber wants both of one type, hence the std::uint64_t{0}
        // for the seed. When the argument is missing, value() has already set the error.
        const auto number = [&](auto& out, auto min) {
            if (const std::string* text = value("a number"))
                if (!ParseNumber(*text, out, min))
                    parsed.error = arg + ": \"" + *text + "\" is not a whole number of at least " + std::to_string(min);
        };
        if (arg == "--help" || arg == "-h") {
            help = true;
        } else if (arg == "--level") {
            levelMode = true;
            number(o.firstLevel, 0);
            // One level is a range of one, so both modes share the same run.
            o.lastLevel = o.firstLevel;
        } else if (arg == "--sweep") {
            sweepMode = true;
            if (const std::string* text = value("levels FROM..TO"))
                if (!ParseLevelRange(*text, o.firstLevel, o.lastLevel))
                    parsed.error = arg + ": \"" + *text + "\" is not a range of levels FROM..TO with FROM at most TO";
        } else if (arg == "--camp") {
            if (const std::string* text = value("a camp text")) o.camp = *text;
        } else if (arg == "--runs") {
            number(o.runs, 1);
        } else if (arg == "--seed") {
            number(o.seed, std::uint64_t{0});
        } else if (arg == "--jobs") {
            number(o.jobs, 1);
        } else if (arg == "--csv") {
            o.csv = true;
        } else if (arg == "--content") {
            if (const std::string* dir = value("a folder")) o.contentDir = *dir;
        } else if (arg == "--campaign") {
            campaignMode = true;
        } else if (arg == "--players") {
            // Only noted here, since --campaign may still follow; the check comes after the walk.
            campaignOnly = true;
            number(o.players, 1);
        } else if (arg == "--levels") {
            campaignOnly = true;
            // o.levels is optional, so the number goes through a plain int. Left unset, it means
            // every level in the table.
            int levels = 0;
            number(levels, 1);
            o.levels = levels;
        } else if (arg == "--max-tries") {
            campaignOnly = true;
            number(o.maxTries, 1);
        } else if (arg == "--player") {
            campaignOnly = true;
            if (const std::string* name = value("a play style")) {
                if (const auto style = ParsePlayStyle(*name))
                    o.style = *style;
                else
                    parsed.error = arg + ": \"" + *name + "\" is not never-video, typical or thorough";
            }
        } else if (arg == "--loss-share") {
            campaignOnly = true;
            // ParseNumber checks the lower end and the second test the upper one, which also turns
            // away "inf".
            if (const std::string* text = value("a share from 0 to 1"))
                if (!ParseNumber(*text, o.lossShare, 0.0) || o.lossShare > 1.0)
                    parsed.error = arg + ": \"" + *text + "\" is not a share from 0 to 1";
        } else if (arg == "--plot") {
            if (const std::string* file = value("a file")) o.plot = *file;
        } else {
            parsed.error = "unknown option " + arg;
        }
    }
    // Help needs no mode, so the combination checks are skipped, but an error found before or
    // after --help still counts.
    if (!parsed.error.empty() || help) return parsed;
    // Names the option in the missing-camp message, which is reached only when one of these two
    // was given.
    const char* campMode = levelMode ? "--level" : "--sweep";
    // The flags add up as 0 or 1: --level with --sweep makes 2 and is refused, no mode makes 0,
    // while a repeated --sweep still makes 1 and its last range holds.
    if (levelMode + sweepMode + campaignMode != 1)
        parsed.error = "give one of --level N --camp TEXT, --sweep FROM..TO --camp TEXT or --campaign";
    else if (!campaignMode && o.camp.empty())
        parsed.error = std::string(campMode) + " needs --camp";
    else if (!campaignMode && campaignOnly)
        parsed.error = "--players, --player, --levels, --max-tries and --loss-share go with --campaign";
    else if (levelMode && o.plot)
        parsed.error = "--plot goes with --campaign or --sweep";
    else if (campaignMode && !o.camp.empty())
        parsed.error = "--camp goes with --level or --sweep";
    else
        o.mode = levelMode ? SimMode::Level : sweepMode ? SimMode::Sweep : SimMode::Campaign;
    return parsed;
}

// The defaults quoted in the text are written by hand and must follow any change to SimOptions;
// only the job count is computed, for the machine that prints it.
std::string SimHelp() {
    return "Usage: korvane-sim --level N --camp TEXT [--runs R] [--seed S] [--jobs J] [--csv]\n"
           "       korvane-sim --sweep FROM..TO --camp TEXT [--runs R] [--seed S] [--jobs J]\n"
           "                   [--plot FILE.svg] [--csv]\n"
           "       korvane-sim --campaign [--player STYLE] [--players P] [--levels L] [--seed S]\n"
           "                   [--max-tries T] [--loss-share F] [--jobs J] [--plot FILE.svg] [--csv]\n"
           "\n"
           "Fights the game's real battles headless, at 60 Hz logic steps, as fast as the\n"
           "machine allows. The same seed gives the same numbers, on any number of jobs.\n"
           "Win rates come with their 95% Wilson score interval (low..high).\n"
           "\n"
           "  --level N         fight level N's army with the camp, R times with seeds S, S+1, ...\n"
           "  --camp TEXT       15 camp positions, row-major 3x5, column 0 the front line:\n"
           "                    \"SwordMan-3,,Archer-2,,,...\" (fewer positions are left empty)\n"
           "  --runs R          battles to fight, a level (default 20)\n"
           "  --sweep FROM..TO  fight every level from FROM to TO (both included) with the camp,\n"
           "                    R times each with seeds S, S+1, ...: a row a level and the first\n"
           "                    level where the win rate's upper bound is below 50%\n"
           "  --campaign        play P simulated players from a new profile through levels\n"
           "                    0..L-1, in sessions a day: after every battle they go home,\n"
           "                    take the economy's rewards, spend on troops, merge what pairs\n"
           "                    and deploy the strongest; with their income and spending\n"
           "  --player STYLE    never-video, typical (about one offered video in three) or\n"
           "                    thorough (every video) (default typical)\n"
           "  --players P       simulated players, player p plays with seed S+p (default 20)\n"
           "  --levels L        levels to play (default: every level of the table)\n"
           "  --max-tries T     a player who loses a level T times stops there (default 30)\n"
           "  --loss-share F    what-if: a lost battle also pays this share (0..1) of the\n"
           "                    level's gold; the game pays only 200 + 10 per enemy killed\n"
           "  --plot FILE.svg   also write a chart of the (first-try) win rate with its interval\n"
           "                    and the army strengths per level\n"
           "  --seed S          first seed (default 1)\n"
           "  --jobs J          worker processes sharing the battles (--level, --sweep) or the\n"
           "                    players (--campaign) (default: one a core, here " +
           std::to_string(DefaultJobs()) +
           "); processes,\n"
           "                    not threads, since the game's model is one per process;\n"
           "                    --jobs 1 fights everything in this process\n"
           "  --csv             comma-separated output for spreadsheets\n"
           "  --content DIR     the game content folder (default: this build's content)\n"
           "  --help            show this help and exit\n";
}

}  // namespace korvane::sim
