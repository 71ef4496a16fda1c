/*
 * Prints income and spending as one table per band of levels. PrintLedger adds up a band's ledgers
 * and hands each source and sink to PrintFlow, which divides by the player count and leaves out
 * flows that never happened.
 */
#include "korvane_sim/ledger_report.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace korvane::sim {
namespace {

void PrintFlow(std::string_view name, const Flow& flow, double players) {
    if (flow.times == 0) return;
    std::printf("  %-18s %10.0f %9.0f %8.0f %8.1f\n", std::string(name).c_str(), flow.gold / players,
                flow.diamonds / players, flow.troops / players, flow.times / players);
}

}  // namespace

void PrintLedger(const std::vector<LevelResult>& levels, int bandLevels) {
    std::printf("\nincome and spending per player of a band (troops: the strength of those got, 2^level each)\n");
    // With 45 levels and bands of 20, the bands start at indices 0, 20 and 40, and the last holds
    // five. bandLevels must be positive, or first would not advance.
    for (std::size_t first = 0; first < levels.size(); first += static_cast<std::size_t>(bandLevels)) {
        const std::size_t end = std::min(levels.size(), first + static_cast<std::size_t>(bandLevels));
        // The players of the band's first level are the divisor for the whole band, including
        // those who stopped partway through.
        const double players = levels[first].players;
        // Avoids dividing by zero, and ends the report at the first band nobody reached.
        if (players <= 0) break;
        Ledger band;
        for (std::size_t i = first; i < end; ++i) band.Add(levels[i].ledger);
        std::printf("levels %d-%d: %.0f players, %.1f hours, %.1f videos a player\n", levels[first].level,
                    levels[end - 1].level, players, band.playSeconds / 3600.0 / players, band.videos / players);
        std::printf("  %-18s %10s %9s %8s %8s\n", "income", "gold", "diamonds", "troops", "times");
        for (std::size_t s = 0; s < kSourceCount; ++s) PrintFlow(kSourceNames[s], band.income[s], players);
        std::printf("  %-18s %10s %9s %8s %8s\n", "spending", "gold", "diamonds", "troops", "times");
        for (std::size_t s = 0; s < kSinkCount; ++s) PrintFlow(kSinkNames[s], band.spending[s], players);
    }
}

}  // namespace korvane::sim
