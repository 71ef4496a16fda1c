// Kills saving processes over and over and counts the stores they leave damaged:
//   store_kill_soak [runs]     (10000 by default)
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "engine/preference_store.h"
#include "save_hammer.h"
#include "temp_dir.h"

namespace fs = std::filesystem;
using korvane::KilledSave;
using korvane::PreferenceStore;

int main(int argc, char** argv) {
    // Text that is not a number parses as 0 and so ends in the usage message, like a negative
    // count.
    const long runs = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 10000;
    if (runs <= 0) {
        std::fprintf(stderr, "usage: %s [runs]\n", argv[0]);
        return 2;
    }
    const korvane::TempDir dir("soak");
    const fs::path file = dir / "prefs.db";

    std::mt19937 random(20261223);
    std::uniform_int_distribution<int> sleepMicros(0, 3000);
    long damaged = 0, lost = 0, killedAfterASave = 0, notKilled = 0;
    // The store lives on from run to run, so this holds the round read back after the previous
    // one, the least that the next run must still show.
    std::int64_t round = 0;
    const auto start = std::chrono::steady_clock::now();
    for (long run = 0; run < runs; ++run) {
        const KilledSave killed = korvane::KillWhileSaving(file, sleepMicros(random), false);
        if (!killed.killedBySignal) ++notKilled;
        killedAfterASave += killed.lastReported > 0 ? 1 : 0;

        bool bad = false;
        std::int64_t now = -1;
        {
            // The block closes the store before its files may be removed below.
            PreferenceStore store(file);
            now = korvane::RoundInStore(store);
            bad = store.InMemory() || store.MovedAside() || now < 0;
        }
        if (bad) {
            ++damaged;
            std::printf("run %ld: damaged store (round %lld)\n", run, static_cast<long long>(now));
            // Start the next run from a clean store so one fault is not counted again.
            fs::remove(file);
            // The side files go with the main one, so no log of the damaged store can meet the
            // fresh file.
            fs::remove(file.string() + "-wal");
            fs::remove(file.string() + "-shm");
            // Without this reset the empty store would count as a lost save in the next run.
            round = 0;
            continue;
        }
        // With round 40 before and 43 reported, a store at 42 counts as one loss, however many
        // rounds are missing. A store at 44 is fine, since a save can finish before its report
        // gets out.
        if (now < std::max(killed.lastReported, round)) ++lost;
        round = now;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("damaged stores: %ld of %ld\n", damaged, runs);
    std::printf("lost finished saves: %ld; runs killed after a save: %ld; children that exited early: %ld\n", lost,
                killedAfterASave, notKilled);
    std::printf("last round %lld, %.1f s\n", static_cast<long long>(round), seconds);
    return damaged == 0 && lost == 0 && notKilled == 0 ? 0 : 1;
}
