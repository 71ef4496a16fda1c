/*
 * Measures single calls of MainModel::SaveGame against a store file in a temporary directory. Each
 * repetition calls the function anew: it opens the store, hands it to PrefsExtension, loads the
 * startup data and only then adds troops to the camp and barrack, and none of this is timed.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

#include "data/main_model.h"
#include "data/prefs_extension.h"
#include "data/startup_data.h"
#include "engine/content.h"
#include "engine/preference_store.h"
#include "temp_dir.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;

// MainModel::SaveGame of a grown profile (full camp, a barrack, missions) on a file
// store, one save per repetition so the percentiles are of single saves.
void BM_MainModelSaveGame(benchmark::State& state) {
    const TempDir dir("bench-model");
    {
        PreferenceStore store(dir / "profile.db");
        PrefsExtension::Use(&store);
        LoadStartupData(Content(std::string(KORVANE_SOURCE_DIR) + "/content"));
        MainModel::AddNewSpaces();
        // Levels run 1 to 10 and then 1 to 5 over the fifteen slots.
        for (int i = 0; i < 15; ++i) MainModel::campData[static_cast<std::size_t>(i)] = MainModel::unitSystem.Find(UnitClass::Viking, 1 + i % 10);
        for (int i = 0; i < 20; ++i) MainModel::barrackData.push_back(MainModel::unitSystem.Find(UnitClass::Archer, 1 + i % 10));
        int round = 0;
        for (auto _ : state) {
            MainModel::totalGold = ++round;
            MainModel::SaveGame();
        }
        // Unhooked while the store still exists, since PrefsExtension was given its address.
        PrefsExtension::Use(nullptr);
    }
}
BENCHMARK(BM_MainModelSaveGame)
    ->Iterations(1)
    ->Repetitions(500)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("p95",
                        [](const std::vector<double>& v) {
                            std::vector<double> sorted = v;
                            std::sort(sorted.begin(), sorted.end());
                            // The index is cut down to a whole number: for 500 repetitions 0.95 *
                            // 499 = 474.05, so element 474.
                            return sorted[static_cast<std::size_t>(0.95 * static_cast<double>(sorted.size() - 1))];
                        })
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvane
