#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "korvane_sim/play_style.h"

namespace korvane::sim {

enum class SimMode { Help, Level, Sweep, Campaign };

// What the command line asked for.
struct SimOptions {
    SimMode mode = SimMode::Help;
    std::filesystem::path contentDir;
    std::uint64_t seed = 1;
    bool csv = false;
    int jobs = 1;  // processes; the parser's default is one a core
    // --level N (N..N) and --sweep FROM..TO
    int firstLevel = 0;
    int lastLevel = 0;
    std::string camp;
    int runs = 20;
    // --campaign
    int players = 20;
    std::optional<int> levels;  // default: every level of the table
    int maxTries = 30;
    PlayStyle style = PlayStyle::Typical;
    double lossShare = 0.0;
    std::optional<std::filesystem::path> plot;  // --campaign and --sweep
};

struct ParsedSimOptions {
    SimOptions options;
    std::string error;  // empty when the command line was understood
};

ParsedSimOptions ParseSimOptions(const std::vector<std::string>& args, std::filesystem::path defaultContentDir);
std::string SimHelp();

}  // namespace korvane::sim
