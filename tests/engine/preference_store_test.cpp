/*
 * Runs PreferenceStore, a key-value store of integers and text in an SQLite file, against real
 * files in a temp folder. Many tests write through one store in an inner block, let it close, then
 * open another on the same path, so the second shows what reached the disk. Put writes an Entry,
 * and ExpectHolds and ExpectMissing read it back through both getters. Later tests damage the
 * file, put another database in its place, make the disk fail or hold the file open, then check
 * whether the store moved the file aside or works on a copy. Faults and the manual clock must be
 * set up before the store they affect is opened.
 */
#include "engine/date_time.h"
#include "engine/preference_store.h"
#include "temp_dir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "engine/log.h"
#include "faulty_vfs.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps each byte as stored, which the exact file comparisons need. A file that cannot
// be opened gives an empty string, not an error.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, so it is flushed and closed at the end of the statement and the
// caller can open the file straight away. A failed write is not reported.
void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Like the serialized lists the profile keeps: "3,17,42,..." of about 300 characters.
std::string SerializedList() {
    // Yields "0,37,74,..." and wraps at 1000: i = 27 gives 999 and i = 28 gives 36. The length is
    // tested before each append and an item adds at most 4 characters, so the text ends at 300 to
    // 303 characters, the same on each call.
    std::string text;
    for (int i = 0; text.size() < 300; ++i) text += std::to_string(i * 37 % 1000) + ",";
    return text;
}

// Each test gets its own folder under the system temp folder.
class StoreTest : public ::testing::Test {
protected:
    StoreTest() : dir_(temp_.Path()), file_(dir_ / "prefs.db") {}

    // Finds files set aside as damaged. Files kept under another label, such as ".foreign-" or
    // ".unusable-", are not counted. The order of a directory listing is unspecified, so sort the
    // result before comparing more than one path.
    std::vector<fs::path> AsideFiles() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir_))
            if (entry.path().filename().string().find(".corrupt-") != std::string::npos)
                found.push_back(entry.path());
        return found;
    }

    // Members are built in declaration order, and each of the next two is computed from the one
    // before it, so keep temp_, dir_, file_ in this sequence.
    TempDir temp_{"store"};
    fs::path dir_;
    fs::path file_;
};

using Value = std::variant<std::int64_t, std::string>;
// The alternative held by value picks the setter in Put and the getter that must succeed in
// ExpectHolds.
struct Entry {
    std::string key;
    Value value;
};

void Put(PreferenceStore& store, const Entry& entry) {
    if (const auto* number = std::get_if<std::int64_t>(&entry.value))
        store.SetInt(entry.key, *number);
    else
        store.SetString(entry.key, std::get<std::string>(entry.value));
}

// The value reads back through its own getter; the other getter gives the fallback.
void ExpectHolds(const PreferenceStore& store, const Entry& entry) {
    // Names the key in a failure message, since the callers run this in loops.
    SCOPED_TRACE("key \"" + entry.key + "\"");
    EXPECT_TRUE(store.HasKey(entry.key));
    if (const auto* number = std::get_if<std::int64_t>(&entry.value)) {
        // No entry in these tests holds -7 or the text "fallback", so a fallback coming back
        // cannot pass for the stored value.
        EXPECT_EQ(store.GetInt(entry.key, -7), *number);
        EXPECT_EQ(store.GetString(entry.key, "fallback"), "fallback");
    } else {
        EXPECT_EQ(store.GetString(entry.key, "fallback"), std::get<std::string>(entry.value));
        EXPECT_EQ(store.GetInt(entry.key, -7), -7);
    }
}

// Asks both getters as well as HasKey, so a leftover of either type is noticed.
void ExpectMissing(const PreferenceStore& store, const std::string& key) {
    SCOPED_TRACE("key \"" + key + "\"");
    EXPECT_FALSE(store.HasKey(key));
    EXPECT_EQ(store.GetInt(key, 5), 5);
    EXPECT_EQ(store.GetString(key, "none"), "none");
}

// Keys must stay distinct: tests write the whole list before reading it, so a repeated key would
// make the earlier entry fail. The first entry must survive the deletions in
// DeleteKeyAndDeleteAllLastPastReopening, which checks Entries()[0]. The zero under "coins" shows
// that a stored 0 differs from a missing key, and "a\0b" needs its explicit length 3 or it would
// be cut to "a".
const std::vector<Entry>& Entries() {
    static const std::vector<Entry> entries = {
        {"coins", std::int64_t{0}},
        {"gems", std::int64_t{1234567}},
        {"debt", std::int64_t{-42}},
        {"most", std::numeric_limits<std::int64_t>::max()},
        {"least", std::numeric_limits<std::int64_t>::min()},
        {"name", std::string("Aria")},
        {"blank", std::string()},
        {"digits", std::string("42")},  // numeric text stays text
        {"unlocked", SerializedList()},
        {"utf8", std::string("Łódź ✓ 日本")},
        {"nul inside", std::string("a\0b", 3)},
        {"it's \"quoted\"", std::string("x")},
        {"", std::int64_t{9}},
    };
    return entries;
}

TEST_F(StoreTest, ValuesRoundTripAndSurviveReopening) {
    {
        // The block ends this store's life before the next one opens. With both alive, the second
        // would get a copy instead of the file, as ASecondStoreOnTheFileReadsACopyAndWritesNothing
        // shows.
        PreferenceStore store(file_);
        ASSERT_FALSE(store.InMemory());
        for (const auto& entry : Entries()) Put(store, entry);
        for (const auto& entry : Entries()) ExpectHolds(store, entry);
        ExpectMissing(store, "never set");
    }
    PreferenceStore reopened(file_);
    ASSERT_FALSE(reopened.InMemory());
    EXPECT_FALSE(reopened.MovedAside());
    for (const auto& entry : Entries()) ExpectHolds(reopened, entry);
    ExpectMissing(reopened, "never set");
}

TEST_F(StoreTest, SettingAKeyAgainReplacesValueAndType) {
    PreferenceStore store(file_);
    const std::vector<std::vector<Entry>> histories = {
        {{"k", std::int64_t{5}}, {"k", std::string("five")}},
        {{"k", std::string("five")}, {"k", std::int64_t{5}}},
        {{"k", std::int64_t{5}}, {"k", std::int64_t{6}}},
        {{"k", std::string(300, 'a')}, {"k", std::string("b")}},
    };
    // The histories share one store and one key, so each starts on top of the last. After 5 then
    // "five", GetString must give "five" and GetInt its fallback -7, which proves the old integer
    // is gone and not merely hidden.
    for (const auto& history : histories) {
        for (const auto& entry : history) Put(store, entry);
        ExpectHolds(store, history.back());
    }
}

TEST_F(StoreTest, EmptyViewsAreEmptyText) {
    // A default string_view has no data pointer; it must still mean "".
    {
        PreferenceStore store(file_);
        // SQLite binds a null text pointer as NULL rather than as '', and a NULL value reads back
        // as absent, so the difference matters here.
        store.SetString("blank", std::string_view{});
        // The empty key is a real key with its own value, not a way to say "no key".
        store.SetInt(std::string_view{}, 3);
        ExpectHolds(store, {"blank", std::string()});
        ExpectHolds(store, {"", std::int64_t{3}});
        EXPECT_TRUE(store.HasKey(std::string_view{}));
        EXPECT_EQ(store.GetInt(std::string_view{}, 0), 3);
    }
    PreferenceStore reopened(file_);
    ExpectHolds(reopened, {"blank", std::string()});
    ExpectHolds(reopened, {"", std::int64_t{3}});
}

TEST_F(StoreTest, DeleteKeyAndDeleteAllLastPastReopening) {
    {
        PreferenceStore store(file_);
        for (const auto& entry : Entries()) Put(store, entry);
        store.DeleteKey("gems");
        store.DeleteKey("unlocked");
        store.DeleteKey("never set");  // deleting a missing key is harmless
        ExpectMissing(store, "gems");
        ExpectMissing(store, "unlocked");
        ExpectHolds(store, Entries()[0]);
    }
    {
        // A second session checks that the single deletions reached the disk before DeleteAll
        // wipes the evidence.
        PreferenceStore store(file_);
        ExpectMissing(store, "gems");
        ExpectMissing(store, "unlocked");
        for (const auto& entry : Entries())
            if (entry.key != "gems" && entry.key != "unlocked") ExpectHolds(store, entry);
        store.DeleteAll();
        for (const auto& entry : Entries()) ExpectMissing(store, entry.key);
        store.SetInt("after", 1);  // the store still takes writes
    }
    PreferenceStore reopened(file_);
    // The third session does the same for DeleteAll, and "after" shows that a write following it
    // is kept.
    for (const auto& entry : Entries()) ExpectMissing(reopened, entry.key);
    ExpectHolds(reopened, {"after", std::int64_t{1}});
}

// The saved state every batch test starts from.
const std::vector<Entry> kBefore = {{"level", std::int64_t{3}}, {"name", std::string("Aria")}};

// Batch tests write "new" as well as changing the two saved keys, so its absence shows that added
// rows were undone too.
void ExpectBefore(const PreferenceStore& store) {
    for (const auto& entry : kBefore) ExpectHolds(store, entry);
    ExpectMissing(store, "new");
}

// The writes run between a BeginBatch and a Commit or Rollback made by the test, so they must not
// open or end a batch themselves. Each has to alter a kBefore key or add "new", or ExpectBefore
// could not tell that it was undone.
struct BatchCase {
    const char* name;
    std::function<void(PreferenceStore&)> writes;
};

const std::vector<BatchCase>& BatchCases() {
    static const std::vector<BatchCase> cases = {
        {"overwrite", [](PreferenceStore& s) { s.SetInt("level", 4); s.SetString("name", "Bea"); }},
        {"change type", [](PreferenceStore& s) { s.SetString("level", "four"); }},
        {"new key", [](PreferenceStore& s) { s.SetString("new", SerializedList()); }},
        {"delete", [](PreferenceStore& s) { s.DeleteKey("level"); }},
        {"delete all", [](PreferenceStore& s) { s.DeleteAll(); s.SetInt("new", 1); }},
    };
    return cases;
}

TEST_F(StoreTest, RolledBackBatchLeavesNothing) {
    for (const auto& c : BatchCases()) {
        SCOPED_TRACE(c.name);
        // Empties the whole folder, not just prefs.db, so side files such as prefs.db-wal cannot
        // reach the next case. The stores of the previous pass are closed by now.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        {
            PreferenceStore store(file_);
            for (const auto& entry : kBefore) Put(store, entry);
            store.BeginBatch();
            EXPECT_TRUE(store.InBatch());
            c.writes(store);
            store.Rollback();
            EXPECT_FALSE(store.InBatch());
            // The open store must show the old values at once, and the reopened one below must
            // find them on disk.
            ExpectBefore(store);
        }
        PreferenceStore reopened(file_);
        ExpectBefore(reopened);
    }
}

TEST_F(StoreTest, CommittedBatchIsThereAfterReopening) {
    {
        PreferenceStore store(file_);
        store.BeginBatch();
        for (const auto& entry : Entries()) Put(store, entry);
        for (const auto& entry : Entries()) ExpectHolds(store, entry);  // visible inside the batch
        EXPECT_TRUE(store.Commit());
        EXPECT_FALSE(store.InBatch());
    }
    PreferenceStore reopened(file_);
    for (const auto& entry : Entries()) ExpectHolds(reopened, entry);
}

TEST_F(StoreTest, NestedBatchesJoinTheOuterOne) {
    // kept is both the expected state on disk and the expected result of the outer Commit. With an
    // inner rollback, that Commit must return false even though the outer batch asked to be saved.
    struct Case {
        const char* name;
        bool innerCommits;
        bool outerCommits;
        bool kept;
    };
    const Case cases[] = {
        {"both commit", true, true, true},
        {"outer rolls back", true, false, false},
        // The outer batch cannot be half written once an inner part was dropped.
        {"inner rolls back", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        {
            LogCapture log;
            PreferenceStore store(file_);
            for (const auto& entry : kBefore) Put(store, entry);
            store.BeginBatch();
            store.SetInt("level", 4);
            // Joins the batch already open. Ending it must leave InBatch true, because the outer
            // batch has yet to end.
            store.BeginBatch();
            store.SetString("new", "inner");
            if (c.innerCommits)
                EXPECT_TRUE(store.Commit());
            else
                store.Rollback();
            EXPECT_TRUE(store.InBatch()) << "the outer batch is still open";
            // Written after the inner batch has ended. In the "inner rolls back" case this later
            // write must be dropped too, so name stays "Aria" and level stays 3.
            store.SetString("name", "Bea");
            if (c.outerCommits)
                EXPECT_EQ(store.Commit(), c.kept);
            else
                store.Rollback();
            EXPECT_FALSE(store.InBatch());
        }
        PreferenceStore reopened(file_);
        if (c.kept) {
            ExpectHolds(reopened, {"level", std::int64_t{4}});
            ExpectHolds(reopened, {"new", std::string("inner")});
            ExpectHolds(reopened, {"name", std::string("Bea")});
        } else {
            ExpectBefore(reopened);
        }
    }
}

TEST_F(StoreTest, BatchHelperCommitsOnScopeExitUnlessRolledBack) {
    {
        PreferenceStore store(file_);
        {
            // Nothing ends this batch by hand, so "kept" is saved by the helper's destructor
            // alone.
            PreferenceStore::Batch batch(store);
            store.SetInt("kept", 1);
            EXPECT_TRUE(store.InBatch());
        }
        EXPECT_FALSE(store.InBatch());
        {
            PreferenceStore::Batch batch(store);
            store.SetInt("dropped", 1);
            // The helper's destructor still runs after this and must not commit what was rolled
            // back.
            batch.Rollback();
        }
        {
            PreferenceStore::Batch batch(store);
            store.SetInt("committed early", 1);
            // Ends the batch early, leaving the destructor nothing to end.
            EXPECT_TRUE(batch.Commit());
            store.SetInt("after commit", 1);  // outside any batch now: written at once
        }
        store.BeginBatch();
        {
            // This helper joins the batch opened by hand above. Its commit at scope exit is not
            // final, so the outer Rollback takes "inner" away as well.
            PreferenceStore::Batch inner(store);
            store.SetInt("inner", 1);
        }
        EXPECT_TRUE(store.InBatch()) << "an inner helper does not end the outer batch";
        store.Rollback();
    }
    PreferenceStore reopened(file_);
    ExpectHolds(reopened, {"kept", std::int64_t{1}});
    ExpectHolds(reopened, {"committed early", std::int64_t{1}});
    ExpectHolds(reopened, {"after commit", std::int64_t{1}});
    ExpectMissing(reopened, "dropped");
    ExpectMissing(reopened, "inner");
}

TEST_F(StoreTest, BatchThatCannotStartWritesNothing) {
    // Another program's connection holds the write lock, so the batch cannot begin (after
    // the store's busy wait). Writes made in it must not slip into the store one by one.
    PreferenceStore store(file_);
    ASSERT_FALSE(store.InMemory());
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &holder), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once instead of at the first write. The inserted row
    // is checked later to show that the store sees the other connection's commit.
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE; INSERT INTO prefs VALUES ('holder', 1)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    LogCapture log;
    // The failed start shows up here through the log and the result of Commit.
    store.BeginBatch();
    // Frees the lock before the store writes. From here on single writes could succeed, so "lost"
    // being absent proves the store dropped them because the batch had failed, not because the
    // file was locked.
    ASSERT_EQ(sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(holder);
    store.SetInt("lost", 1);
    store.SetString("lost too", "x");
    // Must report the failure and still close the batch, or "later" below would be swallowed as
    // well.
    EXPECT_FALSE(store.Commit());
    EXPECT_FALSE(store.InBatch());
    EXPECT_TRUE(log.Contains("not written")) << log.Text();

    ExpectMissing(store, "lost");
    ExpectMissing(store, "lost too");
    ExpectHolds(store, {"holder", std::int64_t{1}});
    store.SetInt("later", 2);  // the next write works again
}

TEST_F(StoreTest, FileIsInWalMode) {
    {
        PreferenceStore store(file_);
        store.SetInt("k", 1);
        // Checked while the store is open, since SQLite normally removes the -wal file when the
        // last connection closes.
        EXPECT_TRUE(fs::exists(file_.string() + "-wal"));
    }
    // Bytes 18 and 19 of the header are the write and read versions: 2 means WAL.
    const std::string header = ReadBytes(file_).substr(0, 20);
    // Stops here on a short file, because the checks below index up to byte 19.
    ASSERT_EQ(header.size(), 20u);
    // The explicit length 16 keeps the closing zero byte, which belongs to the signature. Without
    // it the string would end after 15 characters.
    EXPECT_EQ(header.substr(0, 16), std::string("SQLite format 3\0", 16));
    EXPECT_EQ(header[18], 2);
    EXPECT_EQ(header[19], 2);
}

// The fixed seed gives the same bytes on each run, so a failure can be repeated.
std::string RandomBytes(std::size_t count) {
    std::mt19937 random(7);
    std::string bytes(count, '\0');
    for (char& c : bytes) c = static_cast<char>(random() & 0xff);
    return bytes;
}

// A real store file with every page after the first overwritten.
std::string SmashedStore(const fs::path& scratch) {
    {
        // Closing this store at the end of the block moves the log's content into the main file.
        // Read any earlier, the file could lack pages still held in -wal. The batch makes the 100
        // writes one transaction.
        PreferenceStore store(scratch);
        PreferenceStore::Batch batch(store);
        for (int i = 0; i < 100; ++i) store.SetString("key-" + std::to_string(i), SerializedList());
    }
    std::string bytes = ReadBytes(scratch);
    // The first 4096 bytes stay intact, so the file still starts like a real database and the
    // damage lies further in. Byte 4096 becomes 0xA5, byte 4097 becomes 0xA4, and the pattern
    // repeats every 64 bytes.
    for (std::size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(0xA5 ^ (i & 0x3f));
    return bytes;
}

TEST_F(StoreTest, DamagedFileIsMovedAsideAndAFreshStoreMade) {
    // The smashed bytes are made here, before the loop, and leave scratch.db in the folder. The
    // first pass clears it, so it cannot disturb the folder checks.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"text", "not a database, just some text\n"},
        {"random bytes", RandomBytes(8192)},
        {"smashed pages", SmashedStore(dir_ / "scratch.db")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        WriteBytes(file_, c.bytes);
        {
            LogCapture log;
            PreferenceStore store(file_);
            ASSERT_TRUE(store.MovedAside());
            const fs::path aside = *store.MovedAside();
            EXPECT_EQ(aside.parent_path(), dir_);
            // rfind with position 0 can match at the start alone, so this is a "starts with" test.
            EXPECT_EQ(aside.filename().string().rfind("prefs.db.corrupt-", 0), 0u) << aside;
            // Also proves that opening the file wrote nothing to it before the damage was found.
            EXPECT_EQ(ReadBytes(aside), c.bytes) << "the damaged file is kept as it was";
            EXPECT_EQ(AsideFiles(), std::vector<fs::path>{aside});
            EXPECT_TRUE(log.Contains("damaged")) << log.Text();
            EXPECT_TRUE(log.Contains(aside.string())) << log.Text();

            EXPECT_FALSE(store.InMemory());
            // Nothing is salvaged: even the smashed store, which once held "key-0", starts empty.
            ExpectMissing(store, "key-0");
            store.SetInt("fresh", 1);
        }
        PreferenceStore reopened(file_);
        EXPECT_FALSE(reopened.MovedAside()) << "the fresh store is sound";
        ExpectHolds(reopened, {"fresh", std::int64_t{1}});
        // Reopening the fresh store must not add a second file set aside.
        EXPECT_EQ(AsideFiles().size(), 1u);
    }
}

TEST_F(StoreTest, TwoDamagesInOneSecondKeepBothFiles) {
    // The clock stands still, so both files are moved aside at the same second. A name built from
    // the time alone would clash, and the first damaged file could be lost.
    ManualClock clock(DateTime::FromCivil(2026, 12, 23, 9, 0, 0));
    ScopedClock scoped(clock);
    for (const char* bytes : {"first damage\n", "second damage\n"}) {
        // On the second pass this overwrites the fresh store made by the first, which has closed
        // at the end of the loop body.
        WriteBytes(file_, bytes);
        PreferenceStore store(file_);
        ASSERT_TRUE(store.MovedAside());
        EXPECT_EQ(ReadBytes(*store.MovedAside()), bytes);
    }
    EXPECT_EQ(AsideFiles().size(), 2u);
}

// Tries a single write and a batch. It leaves "coins" behind, which callers then look for on disk
// to prove that writes to a copy stayed in memory.
void ExpectWorksInRun(PreferenceStore& store) {
    store.SetInt("coins", 10);
    store.BeginBatch();
    store.SetString("name", "Aria");
    EXPECT_TRUE(store.Commit());
    ExpectHolds(store, {"coins", std::int64_t{10}});
    ExpectHolds(store, {"name", std::string("Aria")});
}

// Moves on by one character after a match, so overlapping matches count: "aa" occurs twice in
// "aaa".
int CountOccurrences(const std::string& text, const std::string& fragment) {
    int count = 0;
    for (auto at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1)) ++count;
    return count;
}

TEST_F(StoreTest, FolderThatCannotBeMadeFallsBackToMemory) {
    // A plain file in the place of a parent folder makes creating the folder fail whatever rights
    // the test runs with.
    const fs::path blocker = dir_ / "blocker";
    WriteBytes(blocker, "a file where a folder should be");
    const fs::path file = blocker / "save" / "prefs.db";
    LogCapture log;
    PreferenceStore store(file);
    EXPECT_TRUE(store.InMemory());
    EXPECT_FALSE(store.MovedAside());
    ExpectWorksInRun(store);
    // One message for the fallback itself, and none for the writes that follow it.
    EXPECT_EQ(CountOccurrences(log.Text(), "memory"), 1) << log.Text();
    EXPECT_TRUE(log.Contains(file.string())) << log.Text();
    EXPECT_EQ(ReadBytes(blocker), "a file where a folder should be");
}

// The store opened through the fault VFS, as a run whose folder turned read-only or
// whose disk filled up would open it.
PreferenceStore::Options Faulty() { return {FaultyVfs::kName}; }

TEST_F(StoreTest, ReadOnlyFileIsPlayedFromACopyAndLeftAlone) {
    {
        PreferenceStore store(file_);
        store.SetInt("saved", 1);
        store.SetString("camp", "SwordMan-1,,");
    }
    // Read after the first store has closed, so it holds both saved values.
    const std::string original = ReadBytes(file_);
    FaultyVfs::Scope faults;
    faults->SetReadOnly(true);
    {
        LogCapture log;
        PreferenceStore store(file_, Faulty());
        EXPECT_EQ(store.KeptIn(), PreferenceStore::Keeping::ReadOnlyCopy);
        EXPECT_FALSE(store.MovedAside()) << "a read-only file is not damage";
        ExpectHolds(store, {"saved", std::int64_t{1}});
        ExpectHolds(store, {"camp", std::string("SwordMan-1,,")});
        ExpectWorksInRun(store);
        EXPECT_EQ(CountOccurrences(log.Text(), "in memory"), 1) << log.Text();
        EXPECT_FALSE(store.StartAfresh("unusable")) << "a copy never moves the file";
        EXPECT_FALSE(store.KeepCopy("before-repair"));
    }
    faults->SetReadOnly(false);
    // Compared before the file is opened normally again, since such an open may itself change
    // bytes.
    EXPECT_EQ(ReadBytes(file_), original);
    EXPECT_TRUE(AsideFiles().empty());
    PreferenceStore reopened(file_);
    ASSERT_FALSE(reopened.InMemory());
    ExpectHolds(reopened, {"saved", std::int64_t{1}});
    // "coins" was written by ExpectWorksInRun to the copy and must not have reached the file.
    ExpectMissing(reopened, "coins");
}

// A tool reading a player's profile: whatever the file holds, not a byte of the folder changes.
TEST_F(StoreTest, AReadOnlyStoreLeavesTheFolderAsItWas) {
    // Snapshots names and contents. The map sorts by name, so two snapshots compare equal whatever
    // the listing order, and an added, removed or changed file makes them differ.
    const auto folder = [this] {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::directory_iterator(dir_))
            files[entry.path().filename().string()] = ReadBytes(entry.path());
        return files;
    };
    const struct {
        const char* what;
        std::function<void()> make;
        bool holdsProfile;
    } cases[] = {
        {"a sound profile",
         [this] {
             // Closes when the lambda returns, so the snapshot that follows sees a settled file.
             PreferenceStore store(file_);
             store.SetInt("saved", 1);
         },
         true},
        {"a damaged file", [this] { WriteBytes(file_, std::string(4096, 'x')); }, false},
        {"no file", [] {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        c.make();
        const auto before = folder();
        {
            PreferenceStore store(file_, {.vfs = "", .readOnly = true});
            EXPECT_EQ(store.KeptIn(), PreferenceStore::Keeping::ReadingCopy);
            if (c.holdsProfile) ExpectHolds(store, {"saved", std::int64_t{1}});
            ExpectWorksInRun(store);
            EXPECT_FALSE(store.StartAfresh("unusable"));
        }
        // Taken after the store has closed, so anything left behind by closing counts as a change
        // too.
        EXPECT_EQ(folder(), before);
    }
}

TEST_F(StoreTest, NewStoreOnAReadOnlyOrFullDiskRunsEmptyInMemory) {
    for (const bool full : {false, true}) {
        SCOPED_TRACE(full ? "disk full" : "read-only");
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // Outlives the store in the block below, so the store also closes while the fault is
        // active.
        FaultyVfs::Scope faults;
        // Exactly one fault is on in each pass. Both are expected to end as ReadOnlyCopy, a full
        // disk included.
        faults->SetReadOnly(!full);
        faults->SetDiskFull(full);
        {
            PreferenceStore store(file_, Faulty());
            EXPECT_EQ(store.KeptIn(), PreferenceStore::Keeping::ReadOnlyCopy);
            ExpectWorksInRun(store);
        }
        faults->Reset();
        PreferenceStore reopened(file_);
        ExpectMissing(reopened, "coins");
    }
}

TEST_F(StoreTest, FullDiskFailsTheSaveAndKeepsTheLastOne) {
    FaultyVfs::Scope faults;
    PreferenceStore store(file_, Faulty());
    ASSERT_EQ(store.KeptIn(), PreferenceStore::Keeping::File);
    {
        // Saved while there is still room; this is the state each failed batch must fall back to.
        PreferenceStore::Batch batch(store);
        for (const auto& entry : kBefore) Put(store, entry);
        ASSERT_TRUE(batch.Commit());
    }
    faults->SetDiskFull(true);
    LogCapture log;
    // The cases run on one store without a reset between them. That works because ExpectBefore
    // confirms after each failure that the next case starts from kBefore.
    for (const auto& c : BatchCases()) {
        SCOPED_TRACE(c.name);
        store.BeginBatch();
        c.writes(store);
        EXPECT_FALSE(store.Commit()) << "a save that did not reach the disk is not done";
        EXPECT_FALSE(store.InBatch());
        ExpectBefore(store);
    }
    EXPECT_TRUE(log.Contains("not written") || log.Contains("full")) << log.Text();
    // Room again: the next save goes through.
    faults->SetDiskFull(false);
    store.BeginBatch();
    store.SetInt("level", 9);
    EXPECT_TRUE(store.Commit());
    ExpectHolds(store, {"level", std::int64_t{9}});
    // The first store is still open, so this one does not take over the file.
    const PreferenceStore onDisk(file_);  // a copy of what the file holds
    ExpectHolds(onDisk, {"level", std::int64_t{9}});
    // The batch changed level alone, so "Aria" shows that no "Bea" from a failed save slipped in.
    ExpectHolds(onDisk, {"name", std::string("Aria")});
}

TEST_F(StoreTest, ForeignDatabasesAreMovedAsideUntouched) {
    // Having a table called prefs is not enough to count as ours: other columns, or one extra
    // table beside the right one, still make the file foreign.
    const struct {
        const char* name;
        const char* sql;
    } cases[] = {
        {"another program's tables", "CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT); INSERT INTO notes VALUES (1, 'x')"},
        {"a prefs table of other columns", "CREATE TABLE prefs (name TEXT, value INTEGER, owner TEXT)"},
        {"our table and one more", "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID; "
                                   "CREATE TABLE extra (x)"},
        {"a rollback-journal file", "PRAGMA journal_mode=DELETE; CREATE TABLE t (x); INSERT INTO t VALUES (1)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(db, c.sql, nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(db);
        }
        // Read after sqlite3_close, when SQLite has finished with the file.
        const std::string original = ReadBytes(file_);
        LogCapture log;
        {
            PreferenceStore store(file_);
            ASSERT_TRUE(store.MovedAside());
            EXPECT_EQ(store.KeptIn(), PreferenceStore::Keeping::File);
            // The label is "foreign" rather than "corrupt", which keeps a sound file of another
            // program apart from a damaged one.
            EXPECT_NE(store.MovedAside()->filename().string().find("prefs.db.foreign-"), std::string::npos);
            EXPECT_EQ(ReadBytes(*store.MovedAside()), original) << "the other program's file is as it was";
            EXPECT_TRUE(log.Contains("another program")) << log.Text();
            store.SetInt("fresh", 1);
        }
        PreferenceStore reopened(file_);
        EXPECT_FALSE(reopened.MovedAside());
        ExpectHolds(reopened, {"fresh", std::int64_t{1}});
    }
}

TEST_F(StoreTest, AnEmptyDatabaseOrFileIsOurs) {
    for (const bool database : {false, true}) {
        SCOPED_TRACE(database ? "empty database" : "empty file");
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        if (database) {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(db, "PRAGMA user_version=0", nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(db);
        } else {
            // SQLite accepts a file of zero bytes as an empty database, so it must not be taken
            // for damage.
            WriteBytes(file_, "");
        }
        PreferenceStore store(file_);
        EXPECT_FALSE(store.MovedAside());
        EXPECT_EQ(store.KeptIn(), PreferenceStore::Keeping::File);
    }
}

TEST_F(StoreTest, ASecondStoreOnTheFileReadsACopyAndWritesNothing) {
    // Stays open to the end of the test; that is what makes the second store fall back to a copy.
    PreferenceStore first(file_);
    ASSERT_EQ(first.KeptIn(), PreferenceStore::Keeping::File);
    for (const auto& entry : kBefore) Put(first, entry);
    {
        LogCapture log;
        PreferenceStore second(file_);
        EXPECT_EQ(second.KeptIn(), PreferenceStore::Keeping::InUseCopy);
        EXPECT_TRUE(log.Contains("another Korvane process")) << log.Text();
        ExpectBefore(second);
        // The copy takes writes without complaint, but they must end with it.
        second.SetInt("level", 99);
        second.DeleteAll();
        EXPECT_FALSE(second.StartAfresh("unusable"));
    }
    first.SetString("new", "x");
    // Still 3: neither the 99 nor the DeleteAll of the second store touched the file. The write
    // just above also shows that the first store can still save.
    ExpectHolds(first, {"level", std::int64_t{3}});
    ExpectHolds(first, {"new", std::string("x")});
    EXPECT_TRUE(AsideFiles().empty());
}

TEST_F(StoreTest, StartAfreshKeepsTheOldStoreWholeAside) {
    // Declared outside the block because the path is needed after the store has closed.
    std::optional<fs::path> aside;
    {
        PreferenceStore store(file_);
        for (const auto& entry : Entries()) Put(store, entry);
        aside = store.StartAfresh("unusable");
        ASSERT_TRUE(aside);
        EXPECT_NE(aside->filename().string().find("prefs.db.unusable-"), std::string::npos);
        // The same store object carries on with a new file under the old path, with no need to
        // reopen it.
        EXPECT_EQ(store.KeptIn(), PreferenceStore::Keeping::File);
        for (const auto& entry : Entries()) ExpectMissing(store, entry.key);
        store.SetInt("fresh", 1);
    }
    PreferenceStore reopened(file_);
    ExpectHolds(reopened, {"fresh", std::int64_t{1}});
    // The file set aside is a working store in its own right. Recent writes may still be in the
    // -wal file when StartAfresh runs, so they have to be carried along for this to pass.
    PreferenceStore kept(*aside);
    for (const auto& entry : Entries()) ExpectHolds(kept, entry);
}

TEST_F(StoreTest, KeepCopyWritesAWholeCopyBeside) {
    PreferenceStore store(file_);
    for (const auto& entry : Entries()) Put(store, entry);
    const auto copy = store.KeepCopy("before-repair");
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->parent_path(), dir_);
    // Changes the original after the copy was made. The copy must still hold 0 for "coins", which
    // shows that the two are separate.
    store.SetInt("coins", 5);
    PreferenceStore kept(*copy);
    for (const auto& entry : Entries()) ExpectHolds(kept, entry);
}

TEST_F(StoreTest, ReadTellsWhatKindOfValueIsStored) {
    PreferenceStore store(file_);
    store.SetInt("int", -5);
    store.SetString("text", "abc");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
    // Uses plain SQLite because SetInt and SetString cannot produce these kinds of value.
    ASSERT_EQ(sqlite3_exec(db, "INSERT INTO prefs VALUES ('real', 1.5), ('blob', x'414243'), ('null', NULL)", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    using Kind = PreferenceStore::Value::Kind;
    EXPECT_EQ(store.Read("int").kind, Kind::Integer);
    EXPECT_EQ(store.Read("int").integer, -5);
    EXPECT_EQ(store.Read("text").kind, Kind::Text);
    EXPECT_EQ(store.Read("text").text, "abc");
    EXPECT_EQ(store.Read("real").kind, Kind::Real);
    // 1.5 has an exact binary form, so comparing with == is reliable.
    EXPECT_EQ(store.Read("real").real, 1.5);
    EXPECT_EQ(store.Read("blob").kind, Kind::Blob);
    // The bytes 41 42 43 in hex are "ABC"; a blob's content comes back in the text field.
    EXPECT_EQ(store.Read("blob").text, "ABC");
    // A stored NULL reads the same as a key that has no row.
    EXPECT_EQ(store.Read("null").kind, Kind::Absent);
    EXPECT_EQ(store.Read("none").kind, Kind::Absent);
}

}  // namespace
}  // namespace korvane
