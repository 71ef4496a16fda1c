#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/preference_store.h"
#include "temp_dir.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;

// A store file in its own temp folder, removed afterwards.
class TempStore {
public:
    explicit TempStore(const std::string& name) : dir_("bench-" + name), store_(dir_ / "prefs.db") {}

    PreferenceStore& Store() { return store_; }

private:
    TempDir dir_;  // declared first: the store closes before its folder goes
    PreferenceStore store_;
};

// What a profile save writes: counters and flags as integers, short texts, and a few
// serialized lists of about 300 characters.
struct ProfileKeys {
    std::vector<std::string> ints, texts, lists;
    ProfileKeys() {
        for (int i = 0; i < 20; ++i) ints.push_back("profile.counter." + std::to_string(i));
        for (int i = 0; i < 14; ++i) texts.push_back("profile.text." + std::to_string(i));
        for (int i = 0; i < 6; ++i) lists.push_back("profile.list." + std::to_string(i));
    }
};
const ProfileKeys kKeys;

std::string SerializedList(std::int64_t seed) {
    std::string text;
    for (std::int64_t i = seed; text.size() < 300; ++i) text += std::to_string(i * 7919 % 100000) + ",";
    return text;
}

// One save of all 40 keys; values change with the round so every save really writes.
void SaveProfile(PreferenceStore& store, std::int64_t round, const std::vector<std::string>& lists) {
    PreferenceStore::Batch batch(store);
    for (std::size_t i = 0; i < kKeys.ints.size(); ++i)
        store.SetInt(kKeys.ints[i], round * 31 + static_cast<std::int64_t>(i));
    for (std::size_t i = 0; i < kKeys.texts.size(); ++i)
        store.SetString(kKeys.texts[i], "2026-12-23 09:17:" + std::to_string(round % 60));
    for (std::size_t i = 0; i < kKeys.lists.size(); ++i)
        store.SetString(kKeys.lists[i], lists[(static_cast<std::size_t>(round) + i) % lists.size()]);
    if (!batch.Commit()) std::abort();
}

std::vector<std::string> SomeLists() {
    std::vector<std::string> lists;
    for (int i = 0; i < 8; ++i) lists.push_back(SerializedList(i * 100));
    return lists;
}

void BM_StoreWrite40Keys(benchmark::State& state) {
    TempStore temp("write");
    const auto lists = SomeLists();
    std::int64_t round = 0;
    for (auto _ : state) SaveProfile(temp.Store(), ++round, lists);
}
BENCHMARK(BM_StoreWrite40Keys)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

void BM_StoreRead40Keys(benchmark::State& state) {
    TempStore temp("read");
    PreferenceStore& store = temp.Store();
    SaveProfile(store, 1, SomeLists());
    std::int64_t sum = 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        for (const auto& key : kKeys.ints) sum += store.GetInt(key);
        for (const auto& key : kKeys.texts) bytes += store.GetString(key).size();
        for (const auto& key : kKeys.lists) bytes += store.GetString(key).size();
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_StoreRead40Keys)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

double Percentile95(const std::vector<double>& samples) {
    std::vector<double> sorted = samples;
    std::sort(sorted.begin(), sorted.end());
    const auto rank = static_cast<std::size_t>(0.95 * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[rank];
}

// Each repetition is one save, so the aggregates are over single saves, and the store
// keeps growing its log across them as the game's does (checkpoints included).
void BM_ProfileSave(benchmark::State& state) {
    static TempStore temp("profile");
    static const auto lists = SomeLists();
    static std::int64_t round = 0;
    for (auto _ : state) SaveProfile(temp.Store(), ++round, lists);
}
BENCHMARK(BM_ProfileSave)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(500)
    ->ComputeStatistics("p95", Percentile95)
    ->ReportAggregatesOnly(true);

// Opening a saved store at start-up: the lock, the read-only look at what the file holds
// (integrity and schema), then the store itself.
void BM_StoreOpen(benchmark::State& state) {
    static const TempDir dir("bench-open");
    static const auto lists = SomeLists();
    const fs::path file = dir / "prefs.db";
    {
        PreferenceStore store(file);
        SaveProfile(store, 1, lists);
    }
    for (auto _ : state) {
        PreferenceStore store(file);
        if (store.InMemory()) std::abort();
        benchmark::DoNotOptimize(store.GetInt(kKeys.ints[0]));
    }
}
BENCHMARK(BM_StoreOpen)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
}  // namespace korvane
