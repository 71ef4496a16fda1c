/*
 * Kills a child process while it saves numbered rounds to a store, then tells what the store
 * holds. The child reports a round through a pipe only after its commit, and the parent keeps the
 * last one reported. RoundInStore checks that all keys carry the same round, which fails if a
 * batch was saved in part.
 */
#include "save_hammer.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/preference_store.h"

namespace korvane {
namespace {

constexpr int kKeys = 40;

std::string KeyName(int i) { return "key-" + std::to_string(i); }

[[noreturn]] void SaveForever(const std::filesystem::path& file, int reportFd) {
    PreferenceStore store(file);
    // _exit skips the exit handlers and buffered output that the child inherited from the test
    // process.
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
        // A kill between the commit and this write leaves the store one round ahead of the last
        // report.
        if (write(reportFd, &round, sizeof round) != sizeof round) _exit(5);
    }
}

}  // namespace

KilledSave KillWhileSaving(const std::filesystem::path& file, int runMicros, bool waitForFirstSave,
                           const std::function<void()>& whileSaving) {
    KilledSave result;
    int fds[2];
    if (pipe(fds) != 0) return result;
    const pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        return result;
    }
    if (child == 0) {
        close(fds[0]);
        SaveForever(file, fds[1]);
    }
    // While the parent held a write end, the draining loop below would never see the end of the
    // pipe.
    close(fds[1]);
    if (waitForFirstSave && read(fds[0], &result.lastReported, sizeof result.lastReported) != sizeof result.lastReported)
        result.lastReported = 0;
    std::this_thread::sleep_for(std::chrono::microseconds(runMicros));
    if (whileSaving) whileSaving();
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    result.killedBySignal = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    for (std::int64_t r; read(fds[0], &r, sizeof r) == sizeof r;) result.lastReported = r;
    close(fds[0]);
    return result;
}

std::int64_t RoundInStore(const PreferenceStore& store) {
    if (!store.HasKey(KeyName(0))) {
        // Without key 0 any other key is the trace of a partly saved round.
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

}  // namespace korvane
