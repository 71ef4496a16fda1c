/*
 * Kills a process while it saves preferences, then reopens the store to check that it holds one
 * whole round of saves. The first test repeats this on the same file, carrying the round found in
 * one run into the next as the least that must survive. The second opens the store again while the
 * saver is alive, and checks that the newcomer works on a copy.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/preference_store.h"
#include "save_hammer.h"
#include "temp_dir.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;

TEST(StoreCrash, KilledSavesAreWholeOrAbsent) {
    const TempDir dir("crash");
    const fs::path file = dir / "prefs.db";

    // The fixed seed repeats the same series of waits, though where each kill lands still depends
    // on the machine.
    std::mt19937 random(20261223);
    std::uniform_int_distribution<int> sleepMicros(0, 15'000);
    std::int64_t round = 0;
    int killedAfterASave = 0;
    for (int run = 0; run < 150; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        // Every tenth run waits for a first save, so some kills surely land mid-history
        // however slow the machine; the others may land while the child is still opening.
        const KilledSave killed = KillWhileSaving(file, sleepMicros(random), run % 10 == 9);
        ASSERT_TRUE(killed.killedBySignal) << "the saver stopped by itself";

        // The store closes at the end of each run, before the next saver starts; left open, it
        // would hold the file the saver needs.
        PreferenceStore store(file);
        ASSERT_FALSE(store.InMemory());
        ASSERT_FALSE(store.MovedAside()) << "a killed save left a damaged store";
        const std::int64_t now = RoundInStore(store);
        ASSERT_GE(now, 0) << "the keys hold different rounds: half a save";
        // A reported round was committed; one more may have committed unreported.
        const std::int64_t lastKnown = killed.lastReported > 0 ? killed.lastReported : round;
        EXPECT_GE(now, lastKnown) << "a finished save was lost";
        EXPECT_LE(now, lastKnown + 1);
        round = now;
        killedAfterASave += killed.lastReported > 0 ? 1 : 0;
    }
    // Runs 9, 19 and so on up to 149 wait for a save, which makes 15 of the 150.
    EXPECT_GE(killedAfterASave, 15);
    EXPECT_GT(round, 0);

    std::vector<fs::path> aside;
    for (const auto& entry : fs::directory_iterator(dir.Path()))
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) aside.push_back(entry.path());
    EXPECT_TRUE(aside.empty());
}

TEST(StoreCrash, ASecondGameOnTheFolderReadsWholeSavesAndWritesNone) {
    const TempDir dir("second");
    const fs::path file = dir / "prefs.db";
    std::int64_t seen = -1;
    PreferenceStore::Keeping keeping = PreferenceStore::Keeping::File;
    const KilledSave killed = KillWhileSaving(file, 2000, true, [&] {
        PreferenceStore second(file);
        keeping = second.KeptIn();
        seen = RoundInStore(second);
        // Its writes go to its copy, never between the first game's saves.
        PreferenceStore::Batch batch(second);
        // These writes come after the read above. Had they reached the real file, the round found
        // below would be wrong or mixed.
        for (int i = 0; i < 40; ++i) second.SetInt("key-" + std::to_string(i), -1);
    });
    ASSERT_TRUE(killed.killedBySignal);
    EXPECT_EQ(keeping, PreferenceStore::Keeping::InUseCopy);
    EXPECT_GE(seen, 1) << "the copy holds one whole save";

    PreferenceStore after(file);
    EXPECT_EQ(after.KeptIn(), PreferenceStore::Keeping::File) << "the lock went with the killed game";
    const std::int64_t now = RoundInStore(after);
    EXPECT_GE(now, std::max<std::int64_t>(seen, killed.lastReported));
    EXPECT_FALSE(after.MovedAside());
}

}  // namespace
}  // namespace korvane
