#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>

namespace korvane {

class PreferenceStore;

// Kills a process in the middle of saving, for the crash test and the soak.
// The child writes round after round of 40 keys (even keys as integers, odd keys as
// text), each round one batch, and reports every committed round on a pipe.
struct KilledSave {
    std::int64_t lastReported = 0;  // last round the child saw committed; 0 for none
    bool killedBySignal = false;    // false: the child stopped by itself
};

// Forks the saver on file, lets it run for the given time (after its first committed save
// when waitForFirstSave), calls whileSaving if given, then SIGKILLs it.
KilledSave KillWhileSaving(const std::filesystem::path& file, int runMicros, bool waitForFirstSave,
                           const std::function<void()>& whileSaving = {});

// The round every key holds, 0 when nothing was saved yet, -1 when the keys disagree.
std::int64_t RoundInStore(const PreferenceStore& store);

}  // namespace korvane
