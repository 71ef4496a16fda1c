// Kills a process in the middle of its saves, over and over, and checks the store it
// leaves: every save is all there or not at all, and no save that finished is lost.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/preference_store.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;

constexpr int kKeys = 40;

std::string KeyName(int i) { return "key-" + std::to_string(i); }

// Writes round after round until killed; every round sets all keys to the round number
// (even keys as integers, odd keys as text) and reports it on the pipe once committed.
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

// The round the store holds, 0 when nothing was saved yet; fails the test when the keys
// disagree.
std::int64_t RoundInStore(const PreferenceStore& store) {
    if (!store.HasKey(KeyName(0))) {
        for (int i = 0; i < kKeys; ++i) EXPECT_FALSE(store.HasKey(KeyName(i))) << KeyName(i);
        return 0;
    }
    const std::int64_t round = store.GetInt(KeyName(0), -1);
    for (int i = 1; i < kKeys; ++i) {
        if (i % 2 == 0)
            EXPECT_EQ(store.GetInt(KeyName(i), -1), round) << KeyName(i);
        else
            EXPECT_EQ(store.GetString(KeyName(i)), std::to_string(round)) << KeyName(i);
    }
    return round;
}

TEST(StoreCrash, KilledSavesAreWholeOrAbsent) {
    const fs::path dir = fs::temp_directory_path() / ("korvane-crash-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "prefs.db";
    struct Cleanup {
        fs::path dir;
        ~Cleanup() {
            std::error_code error;
            fs::remove_all(dir, error);
        }
    } cleanup{dir};

    std::mt19937 random(20261223);
    std::uniform_int_distribution<int> sleepMicros(0, 15'000);
    std::int64_t round = 0;
    int killedAfterASave = 0;
    for (int run = 0; run < 150; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            SaveForever(file, fds[1]);
        }
        close(fds[1]);
        // Every tenth run waits for a first save, so some kills surely land mid-history
        // however slow the machine; the others may land while the child is still opening.
        std::int64_t reported = 0;
        if (run % 10 == 9) {
            ASSERT_EQ(read(fds[0], &reported, sizeof reported), ssize_t{sizeof reported});
        }
        std::this_thread::sleep_for(std::chrono::microseconds(sleepMicros(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the child stopped by itself, status " << status;
        for (std::int64_t r; read(fds[0], &r, sizeof r) == sizeof r;) reported = r;
        close(fds[0]);

        PreferenceStore store(file);
        ASSERT_FALSE(store.InMemory());
        ASSERT_FALSE(store.MovedAside()) << "a killed save left a damaged store";
        const std::int64_t now = RoundInStore(store);
        if (HasFailure()) break;
        // A reported round was committed; one more may have committed unreported.
        const std::int64_t lastKnown = reported > 0 ? reported : round;
        EXPECT_GE(now, lastKnown) << "a finished save was lost";
        EXPECT_LE(now, lastKnown + 1);
        round = now;
        killedAfterASave += reported > 0 ? 1 : 0;
    }
    EXPECT_GE(killedAfterASave, 15);
    EXPECT_GT(round, 0);

    std::vector<fs::path> aside;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) aside.push_back(entry.path());
    EXPECT_TRUE(aside.empty());
}

}  // namespace
}  // namespace korvane
