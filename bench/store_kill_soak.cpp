// Soak for the store's crash safety: N times, a child saves rounds of 40 keys until it
// is killed at a random moment; the store is then reopened and checked.
//   store_kill_soak [runs]   (default 10000)
// A store is counted damaged when it was moved aside, could not be opened, or holds a
// save only in part. Saves the child reported finished but that are gone count as lost.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "engine/preference_store.h"

namespace {

namespace fs = std::filesystem;
using korvane::PreferenceStore;

constexpr int kKeys = 40;

std::string KeyName(int i) { return "key-" + std::to_string(i); }

[[noreturn]] void SaveForever(const fs::path& file, int reportFd) {
    PreferenceStore store(file);
    if (store.InMemory() || store.MovedAside()) _exit(3);
    for (std::int64_t round = store.GetInt(KeyName(0)) + 1;; ++round) {
        PreferenceStore::Batch batch(store);
        for (int i = 0; i < kKeys; ++i) {
            if (i % 2 == 0)
                store.SetInt(KeyName(i), round);
            else
                store.SetString(KeyName(i), std::to_string(round));
        }
        if (!batch.Commit()) _exit(4);
        if (write(reportFd, &round, sizeof round) != sizeof round) _exit(5);
    }
}

// The round all keys hold, 0 for none yet, -1 when they disagree.
std::int64_t RoundInStore(const PreferenceStore& store) {
    if (!store.HasKey(KeyName(0))) {
        for (int i = 1; i < kKeys; ++i)
            if (store.HasKey(KeyName(i))) return -1;
        return 0;
    }
    const std::int64_t round = store.GetInt(KeyName(0), -1);
    for (int i = 1; i < kKeys; ++i) {
        const bool same = i % 2 == 0 ? store.GetInt(KeyName(i), -1) == round
                                     : store.GetString(KeyName(i)) == std::to_string(round);
        if (!same) return -1;
    }
    return round;
}

}  // namespace

int main(int argc, char** argv) {
    const long runs = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 10000;
    if (runs <= 0) {
        std::fprintf(stderr, "usage: %s [runs]\n", argv[0]);
        return 2;
    }
    const fs::path dir = fs::temp_directory_path() / ("korvane-soak-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "prefs.db";

    std::mt19937 random(20261223);
    std::uniform_int_distribution<int> sleepMicros(0, 3000);
    long damaged = 0, lost = 0, killedAfterASave = 0, notKilled = 0;
    std::int64_t round = 0;
    const auto start = std::chrono::steady_clock::now();
    for (long run = 0; run < runs; ++run) {
        int fds[2];
        if (pipe(fds) != 0) return 1;
        const pid_t child = fork();
        if (child < 0) return 1;
        if (child == 0) {
            close(fds[0]);
            SaveForever(file, fds[1]);
        }
        close(fds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(sleepMicros(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFSIGNALED(status)) ++notKilled;
        std::int64_t reported = 0;
        for (std::int64_t r; read(fds[0], &r, sizeof r) == sizeof r;) reported = r;
        close(fds[0]);
        killedAfterASave += reported > 0 ? 1 : 0;

        bool bad = false;
        std::int64_t now = -1;
        {
            PreferenceStore store(file);
            now = RoundInStore(store);
            bad = store.InMemory() || store.MovedAside() || now < 0;
        }
        if (bad) {
            ++damaged;
            std::printf("run %ld: damaged store (round %lld)\n", run, static_cast<long long>(now));
            // Start the next run from a clean store so one fault is not counted again.
            fs::remove_all(dir);
            fs::create_directories(dir);
            round = 0;
            continue;
        }
        if (now < std::max(reported, round)) ++lost;
        round = now;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("damaged stores: %ld of %ld\n", damaged, runs);
    std::printf("lost finished saves: %ld; runs killed after a save: %ld; children that exited early: %ld\n",
                lost, killedAfterASave, notKilled);
    std::printf("last round %lld, %.1f s\n", static_cast<long long>(round), seconds);
    fs::remove_all(dir);
    return damaged == 0 && lost == 0 && notKilled == 0 ? 0 : 1;
}
