// How a profile load treats stores that were damaged, hand-edited or made by another
// version of the content, and how saves behave when the disk will not take them.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "data/game_constant.h"
#include "engine/log.h"
#include "faulty_vfs.h"
#include "model_fixture.h"
#include "temp_dir.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;
using K = GameConstant;
constexpr int kIntMax = std::numeric_limits<int>::max();

// The model over a store file, which tests may also change behind the game's back.
class StoredProfileTest : public testing::ModelTest {
protected:
    // The members dir_ and file_ are initialized before this body runs, so the path is ready. The
    // in-memory store made by the base class is replaced here, before SetUp hands store_ to
    // PrefsExtension.
    StoredProfileTest() { store_ = std::make_unique<PreferenceStore>(file_); }

    // Runs SQL over a second connection while store_ still has the file open, so the change does
    // not pass through PreferenceStore. A failed open returns from this helper only; the calling
    // test goes on.
    void Raw(const std::string& sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        // The message is allocated by SQLite and has to be freed by it; freeing null does nothing.
        sqlite3_free(error);
        sqlite3_close(db);
    }
    // PrefsExtension is detached first so that it is not left with a pointer to a destroyed store.
    // The old store is destroyed before the new one is built, because a plain assignment would
    // build the new one first and have both open on the file at once.
    void Reopen(PreferenceStore::Options options = {}) {
        PrefsExtension::Use(nullptr);
        store_.reset();
        store_ = std::make_unique<PreferenceStore>(file_, std::move(options));
        PrefsExtension::Use(store_.get());
    }
    // Looks in the profile's own folder, not in folders below it, and matches the tag anywhere in
    // the file name. The tests use it to find the copies that a load leaves beside the store.
    std::vector<fs::path> FilesTagged(std::string_view tag) const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir_.Path()))
            if (entry.path().filename().string().find(tag) != std::string::npos) found.push_back(entry.path());
        return found;
    }
    // A played profile with something in every kind of field.
    void SavePlayedProfile() {
        // The level and gold differ from what a new player gets (level 0, gold 1000), so a load
        // that fell back to defaults cannot pass for a good one.
        MainModel::level = 17;
        MainModel::totalGold = 123456;
        MainModel::totalDiamond = 77;
        MainModel::campData[1] = Troop("Archer-3");
        MainModel::barrackData = {Troop("Orc-2")};
        MainModel::keyCount = 2;
        MainModel::isUnlockBarrack = true;
        MainModel::unitsUnlocked.Set("Archer", 3);
        ASSERT_TRUE(MainModel::SaveGame());
    }
    // Reads the model's static fields, so it says something about the store only after a LoadGame;
    // without one it would see whatever the test last assigned.
    void ExpectPlayedProfile() {
        EXPECT_EQ(MainModel::level, 17);
        EXPECT_EQ(MainModel::totalGold, 123456);
        EXPECT_EQ(MainModel::totalDiamond, 77);
        EXPECT_EQ(MainModel::campData[1], Troop("Archer-3"));
        EXPECT_EQ(MainModel::barrackData, std::vector<UnitGroupInfo*>{Troop("Orc-2")});
        EXPECT_EQ(MainModel::keyCount, 2);
        EXPECT_TRUE(MainModel::isUnlockBarrack);
        EXPECT_FALSE(MainModel::isFirstTimeOpenGame);
    }

    TempDir dir_{"profile"};
    fs::path file_ = dir_ / "profile.db";
};

// One stored value and what the load should make of it. The field is a function rather than a
// value because it has to be read after LoadGame, not when the table is built.
struct StoredValueCase {
    const char* name;
    const char* key;
    const char* sqlValue;  // as SQL writes it: 12, '12', 1.5e300
    int (*field)();
    int expected;
    bool refused;  // logged as unusable, and the stored profile copied before repair
};

const StoredValueCase kStoredValues[] = {
    {"a number as text", "map-level", "'12'", [] { return MainModel::level; }, 12, false},
    {"a number with a plus", "user-coin", "'+40'", [] { return MainModel::totalGold; }, 40, false},
    {"a whole real", "map-level", "12.0", [] { return MainModel::level; }, 12, false},
    {"real text", "user-diamond", "'5.0'", [] { return MainModel::totalDiamond; }, 5, false},
    {"a number as a blob", "key-count", "CAST('2' AS BLOB)", [] { return MainModel::keyCount; }, 2, false},
    {"level past the top", "map-level", "2147483647", [] { return MainModel::level; }, K::MAX_MAP_LEVEL, false},
    {"a negative level", "map-level", "-4", [] { return MainModel::level; }, 0, false},
    {"huge real gold", "user-coin", "1.5e300", [] { return MainModel::totalGold; }, kIntMax, false},
    {"64-bit gold", "user-coin", "9223372036854775807", [] { return MainModel::totalGold; }, kIntMax, false},
    {"gold digits past 64 bits", "user-coin", "'99999999999999999999999'", [] { return MainModel::totalGold; }, kIntMax, false},
    {"negative gold", "user-coin", "-5", [] { return MainModel::totalGold; }, 0, false},
    {"negative diamonds", "user-diamond", "-1", [] { return MainModel::totalDiamond; }, 0, false},
    {"too many keys", "key-count", "7", [] { return MainModel::keyCount; }, 3, false},
    {"a daily day before the cycle", "attendance-day", "-1", [] { return MainModel::attendanceDay; }, 0, false},
    {"a setting past on", "sound-setting", "5", [] { return MainModel::soundState; }, 1, false},
    {"mission level past the pass", "mission-level", "99", [] { return MissionManager::missionLevel; }, 20, false},
    {"gold as words", "user-coin", "'lots'", [] { return MainModel::totalGold; }, 1000, true},
    {"a fractional level", "map-level", "1.5", [] { return MainModel::level; }, 0, true},
    {"not a number", "user-coin", "'nan'", [] { return MainModel::totalGold; }, 1000, true},
    {"empty text", "key-count", "''", [] { return MainModel::keyCount; }, 0, true},
    {"a broken map piece", "units-unlocked", "'SwordMan:1;Archer'",
     [] { return static_cast<int>(MainModel::unitsUnlocked.Size()); }, 1, true},
};

TEST_F(StoredProfileTest, StoredValuesOfTheWrongKindOrRangeAreReadSensibly) {
    for (const auto& c : kStoredValues) {
        SCOPED_TRACE(c.name);
        // The row under test is the only one in the store, so a repair copy can only be due to it.
        Raw("DELETE FROM prefs; INSERT INTO prefs VALUES ('" + std::string(c.key) + "', " + c.sqlValue + ")");
        // Copies left by an earlier case would be counted against this one.
        for (const auto& copy : FilesTagged(".before-repair-")) fs::remove(copy);
        LogCapture log;
        MainModel::LoadGame();
        EXPECT_EQ(c.field(), c.expected);
        // The log has to name the key only when the value is refused; a clamped or converted value
        // may be logged or not.
        EXPECT_TRUE(log.Contains(c.key) || !c.refused) << log.Text();
        EXPECT_EQ(FilesTagged(".before-repair-").size(), c.refused ? 1u : 0u);
        EXPECT_TRUE(FilesTagged(".unusable-").empty()) << "one odd value is no reason to drop the profile";
    }
}

TEST_F(StoredProfileTest, EveryValueRewrittenAsTextLoadsTheSamePlayer) {
    SavePlayedProfile();
    // Changes the type of the integer rows but not their digits, so 17 becomes '17'. Reading them
    // takes no repair, hence neither kind of copy may appear.
    Raw("UPDATE prefs SET value = CAST(value AS TEXT)");
    LogCapture log;
    MainModel::LoadGame();
    ExpectPlayedProfile();
    EXPECT_TRUE(FilesTagged(".unusable-").empty());
    EXPECT_TRUE(FilesTagged(".before-repair-").empty()) << log.Text();
}

TEST_F(StoredProfileTest, AMostlyUnusableStoreIsSetAsideNotOverwritten) {
    SavePlayedProfile();
    // Hits number and text keys alike, unlike the single odd values above, which cost no more than
    // their own field.
    Raw("UPDATE prefs SET value = 'garbage'");
    MainModel::LoadGame();
    EXPECT_EQ(MainModel::level, 0) << "a new player starts";
    EXPECT_EQ(MainModel::totalGold, 1000);
    ASSERT_TRUE(MainModel::SaveGame());

    const auto aside = FilesTagged(".unusable-");
    ASSERT_EQ(aside.size(), 1u);
    // The set-aside file is opened as a store in its own right, which shows that it is still a
    // readable database and not just a leftover name.
    PreferenceStore kept(aside[0]);
    EXPECT_EQ(kept.GetString(K::PLAYER_PREF_MAP_LEVEL), "garbage") << "the set-aside store is as it was";
    EXPECT_EQ(kept.GetString(K::PLAYER_PREF_CAMP), "garbage");
    // The fallback -1 tells a saved level 0 from a key that was never written.
    EXPECT_EQ(store_->GetInt(K::PLAYER_PREF_MAP_LEVEL, -1), 0) << "the new player's save went to a fresh store";
}

TEST_F(StoredProfileTest, TroopsTheContentLacksAreKeptAsStored) {
    // Dragon is not in the unit table, and Archer-11 is one level past the fixture's ten, so an
    // unknown class and an unknown level are both covered.
    const std::string camp = "SwordMan-1,Dragon-2,Archer-11,,,,,,,,,,,,";
    PrefsExtension::SetString(K::PLAYER_PREF_CAMP, camp);
    PrefsExtension::SetString(K::PLAYER_PREF_BARRACK, "Wizard-1,Ninja-3");
    LogCapture log;
    MainModel::LoadGame();
    EXPECT_EQ(MainModel::campData[1], nullptr) << "shown and fought as an empty position";
    EXPECT_EQ(MainModel::campData[2], nullptr);
    // Unlike a camp position, an unknown barrack troop leaves no null entry behind in the list.
    EXPECT_EQ(MainModel::barrackData, std::vector<UnitGroupInfo*>{Troop("Ninja-3")});
    for (const char* entry : {"Dragon-2", "Archer-11", "Wizard-1"}) EXPECT_TRUE(log.Contains(entry)) << entry;

    ASSERT_TRUE(MainModel::SaveGame());
    EXPECT_EQ(PrefsExtension::GetString(K::PLAYER_PREF_CAMP, ""), camp);
    // Known troops are written first and the kept entries after them, so Wizard-1 moves behind
    // Ninja-3 although it was stored before it.
    EXPECT_EQ(PrefsExtension::GetString(K::PLAYER_PREF_BARRACK, ""), "Ninja-3,Wizard-1");

    // A troop put on such a position sends the stored entry to wait with the barrack's.
    MainModel::UpdateCampData(1, UnitClass::Archer, 1);
    ASSERT_TRUE(MainModel::SaveGame());
    // Archer-1 has taken over position 1 from Dragon-2, while Archer-11 still holds position 2
    // because nothing was placed there.
    EXPECT_EQ(PrefsExtension::GetString(K::PLAYER_PREF_CAMP, ""), "SwordMan-1,Archer-1,Archer-11,,,,,,,,,,,,");
    EXPECT_EQ(PrefsExtension::GetString(K::PLAYER_PREF_BARRACK, ""), "Ninja-3,Wizard-1,Dragon-2");
    // A load has to rebuild the waiting entries from the stored text. If it added them to those
    // already in memory, Wizard-1 and Dragon-2 would be written twice.
    MainModel::LoadGame();
    ASSERT_TRUE(MainModel::SaveGame());
    EXPECT_EQ(PrefsExtension::GetString(K::PLAYER_PREF_BARRACK, ""), "Ninja-3,Wizard-1,Dragon-2") << "nothing doubles";
}

TEST_F(StoredProfileTest, AnOfferForATroopTheContentLacksIsWrittenBack) {
    MainModel::SetLastDayOpenShopOffer();
    MainModel::listItemOffer = std::vector<ItemOfferConfig>{{1, Troop("Archer-3")}};
    ASSERT_TRUE(MainModel::SaveGame());
    // An offer is written as stock, class and level, so "2-Dragon-4" means two of Dragon-4.
    PrefsExtension::SetString(K::PLAYER_PREF_LIST_ITEM_OFFER, "1-Archer-3,2-Dragon-4");
    MainModel::LoadGame();
    ASSERT_TRUE(MainModel::listItemOffer);
    // The unknown offer keeps its place in the list with a null troop, so code that walks the list
    // has to expect one.
    EXPECT_EQ(MainModel::listItemOffer->at(1).unitInfo, nullptr);
    ASSERT_TRUE(MainModel::SaveGame());
    EXPECT_EQ(PrefsExtension::GetString(K::PLAYER_PREF_LIST_ITEM_OFFER, ""), "1-Archer-3,2-Dragon-4");
}

TEST_F(StoredProfileTest, TroopsOnClosedPositionsWaitInTheBarrack) {
    // Position 3 opens only with the first extra slots.
    PrefsExtension::SetString(K::PLAYER_PREF_CAMP, "SwordMan-1,,,Viking-2,Dragon-1,,,,,,,,,,");
    PrefsExtension::SetString(K::PLAYER_PREF_BARRACK, "Orc-1");
    LogCapture log;
    MainModel::LoadGame();
    EXPECT_EQ(MainModel::campData[3], nullptr);
    // Viking-2 is a known troop, so it joins the barrack as one. Dragon-1 on position 4, which is
    // closed as well, has no entry in the unit table and shows up only in the saved text below,
    // after the known troops.
    EXPECT_EQ(MainModel::barrackData, (std::vector<UnitGroupInfo*>{Troop("Orc-1"), Troop("Viking-2")}));
    EXPECT_TRUE(log.Contains("closed position 3")) << log.Text();
    ASSERT_TRUE(MainModel::SaveGame());
    EXPECT_EQ(PrefsExtension::GetString(K::PLAYER_PREF_CAMP, ""), "SwordMan-1,,,,,,,,,,,,,,");
    EXPECT_EQ(PrefsExtension::GetString(K::PLAYER_PREF_BARRACK, ""), "Orc-1,Viking-2,Dragon-1");
}

// The nine positions 0, 1, 2, 5, 6, 7, 10, 11 and 12 are open in every result. Stored order is
// kept and the missing ones are appended, so "3,0,1" becomes 3, 0, 1, 2, 5 and so on. Entries such
// as 99, abc and -1 are dropped, a repeated 3 counts once, and 03 adds nothing.
TEST_F(StoredProfileTest, OpenPositionsAreMended) {
    const struct {
        const char* stored;
        std::vector<std::string> loaded;
    } cases[] = {
        {"0,1,2,5,6,7,10,11,12,3,8,13", {"0", "1", "2", "5", "6", "7", "10", "11", "12", "3", "8", "13"}},
        {"0,1,2,5,6,7,10,11,12,99,abc,3,3,-1,03", {"0", "1", "2", "5", "6", "7", "10", "11", "12", "3"}},
        {"", {"0", "1", "2", "5", "6", "7", "10", "11", "12"}},
        {"3,0,1", {"3", "0", "1", "2", "5", "6", "7", "10", "11", "12"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        PrefsExtension::SetString(K::PLAYER_PREF_EXTRA_SLOTS, c.stored);
        MainModel::LoadGame();
        EXPECT_EQ(MainModel::activeSlots, c.loaded);
    }
}

// Adding one to the largest int is undefined behaviour in C++, so each counter is set to that
// value and counted once more to show that it stays put. Level and keys have lower tops of their
// own: MAX_MAP_LEVEL and 3.
TEST_F(StoredProfileTest, CountersStopAtTheirEnds) {
    MainModel::level = K::MAX_MAP_LEVEL;
    MainModel::UnlockNewLevel();
    EXPECT_EQ(MainModel::level, K::MAX_MAP_LEVEL);
    const struct {
        const char* name;
        int* counter;
        void (*count)();
    } counters[] = {
        {"lose streak", &MainModel::nConsecutiveLoseTime, &MainModel::IncreaseCountLoseTime},
        {"special chest", &MainModel::freeCountSpecialChest, &MainModel::CountGetFreeSpecialChest},
        {"shop gold", &MainModel::freeCountShopGold, &MainModel::CountGetFreeGoldInShop},
        {"shop diamonds", &MainModel::freeCountShopDiamond, &MainModel::CountGetFreeDiamondInShop},
        {"check-in", &MainModel::attendanceDay, &MainModel::CheckIn},
    };
    for (const auto& c : counters) {
        SCOPED_TRACE(c.name);
        *c.counter = kIntMax;
        c.count();
        EXPECT_EQ(*c.counter, kIntMax);
    }
    MainModel::keyCount = 3;
    MainModel::AddKey();
    EXPECT_EQ(MainModel::keyCount, 3);
}

TEST_F(StoredProfileTest, AFullDiskFailsTheSaveAndTheLastOneStays) {
    SavePlayedProfile();
    // Declared before the store is reopened under the faulty VFS's name, and the last Reopen goes
    // back to the default options before this object is destroyed. Both tests that use it keep to
    // this order.
    FaultyVfs::Scope faults;
    Reopen({FaultyVfs::kName});
    MainModel::LoadGame();
    ExpectPlayedProfile();

    faults->SetDiskFull(true);
    MainModel::level = 18;
    MainModel::totalGold = 5;
    EXPECT_FALSE(MainModel::SaveGame()) << "a save that was not written is not reported as done";
    EXPECT_FALSE(MainModel::SaveGame()) << "each save point tries again";
    // Replaces the unsaved level 18 and gold 5 in memory with the last save that reached the disk,
    // level 17 and gold 123456.
    MainModel::LoadGame();
    ExpectPlayedProfile();

    faults->SetDiskFull(false);
    // Has to be set again, because the load above put level 17 back.
    MainModel::level = 18;
    EXPECT_TRUE(MainModel::SaveGame());
    // Opening the file afresh shows that level 18 was written to it and not just held by the store
    // object.
    Reopen();
    MainModel::LoadGame();
    EXPECT_EQ(MainModel::level, 18);
}

TEST_F(StoredProfileTest, AReadOnlyStoreIsPlayedAndLeftAsItWas) {
    SavePlayedProfile();
    Reopen();  // folds the save into the file
    store_.reset();
    PrefsExtension::Use(nullptr);
    // Measured while no store is open on the file, so the number can be compared with the size at
    // the end.
    const auto sizeBefore = fs::file_size(file_);
    FaultyVfs::Scope faults;
    faults->SetReadOnly(true);
    Reopen({FaultyVfs::kName});
    // Opening a read-only file does not fail; the store works on a copy instead, and that is why
    // the save below succeeds.
    EXPECT_EQ(store_->KeptIn(), PreferenceStore::Keeping::ReadOnlyCopy);
    MainModel::LoadGame();
    ExpectPlayedProfile();
    MainModel::level = 30;
    EXPECT_TRUE(MainModel::SaveGame()) << "the copy takes the run's saves";

    faults->SetReadOnly(false);
    // Drops the copy together with its level 30 and goes back to the file itself.
    Reopen();
    MainModel::LoadGame();
    EXPECT_EQ(MainModel::level, 17) << "the file kept the last real save";
    EXPECT_EQ(fs::file_size(file_), sizeBefore);
}

}  // namespace
}  // namespace korvane
