#include "engine/date_time.h"
#include "engine/preference_store.h"
#include "temp_dir.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "engine/log.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Like the serialized lists the profile keeps: "3,17,42,..." of about 300 characters.
std::string SerializedList() {
    std::string text;
    for (int i = 0; text.size() < 300; ++i) text += std::to_string(i * 37 % 1000) + ",";
    return text;
}

// Each test gets its own folder under the system temp folder.
class StoreTest : public testing::Test {
protected:
    StoreTest() : dir_(temp_.Path()), file_(dir_ / "prefs.db") {}

    std::vector<fs::path> AsideFiles() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir_))
            if (entry.path().filename().string().find(".corrupt-") != std::string::npos)
                found.push_back(entry.path());
        return found;
    }

    TempDir temp_{"store"};
    fs::path dir_;
    fs::path file_;
};

using Value = std::variant<std::int64_t, std::string>;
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
    SCOPED_TRACE("key \"" + entry.key + "\"");
    EXPECT_TRUE(store.HasKey(entry.key));
    if (const auto* number = std::get_if<std::int64_t>(&entry.value)) {
        EXPECT_EQ(store.GetInt(entry.key, -7), *number);
        EXPECT_EQ(store.GetString(entry.key, "fallback"), "fallback");
    } else {
        EXPECT_EQ(store.GetString(entry.key, "fallback"), std::get<std::string>(entry.value));
        EXPECT_EQ(store.GetInt(entry.key, -7), -7);
    }
}

void ExpectMissing(const PreferenceStore& store, const std::string& key) {
    SCOPED_TRACE("key \"" + key + "\"");
    EXPECT_FALSE(store.HasKey(key));
    EXPECT_EQ(store.GetInt(key, 5), 5);
    EXPECT_EQ(store.GetString(key, "none"), "none");
}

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
    for (const auto& history : histories) {
        for (const auto& entry : history) Put(store, entry);
        ExpectHolds(store, history.back());
    }
}

TEST_F(StoreTest, EmptyViewsAreEmptyText) {
    // A default string_view has no data pointer; it must still mean "".
    {
        PreferenceStore store(file_);
        store.SetString("blank", std::string_view{});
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
    for (const auto& entry : Entries()) ExpectMissing(reopened, entry.key);
    ExpectHolds(reopened, {"after", std::int64_t{1}});
}

// The saved state every batch test starts from.
const std::vector<Entry> kBefore = {{"level", std::int64_t{3}}, {"name", std::string("Aria")}};

void ExpectBefore(const PreferenceStore& store) {
    for (const auto& entry : kBefore) ExpectHolds(store, entry);
    ExpectMissing(store, "new");
}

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
            store.BeginBatch();
            store.SetString("new", "inner");
            if (c.innerCommits)
                EXPECT_TRUE(store.Commit());
            else
                store.Rollback();
            EXPECT_TRUE(store.InBatch()) << "the outer batch is still open";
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
            PreferenceStore::Batch batch(store);
            store.SetInt("kept", 1);
            EXPECT_TRUE(store.InBatch());
        }
        EXPECT_FALSE(store.InBatch());
        {
            PreferenceStore::Batch batch(store);
            store.SetInt("dropped", 1);
            batch.Rollback();
        }
        {
            PreferenceStore::Batch batch(store);
            store.SetInt("committed early", 1);
            EXPECT_TRUE(batch.Commit());
            store.SetInt("after commit", 1);  // outside any batch now: written at once
        }
        store.BeginBatch();
        {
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
    // Another connection holds the write lock, so the batch cannot begin (after the
    // store's busy wait). Writes made in it must not slip into the store one by one.
    PreferenceStore holder(file_);
    PreferenceStore store(file_);
    ASSERT_FALSE(holder.InMemory());
    ASSERT_FALSE(store.InMemory());
    LogCapture log;
    holder.BeginBatch();
    holder.SetInt("holder", 1);
    store.BeginBatch();
    ASSERT_TRUE(holder.Commit());
    store.SetInt("lost", 1);
    store.SetString("lost too", "x");
    EXPECT_FALSE(store.Commit());
    EXPECT_FALSE(store.InBatch());
    EXPECT_TRUE(log.Contains("not written")) << log.Text();

    ExpectMissing(store, "lost");
    ExpectMissing(store, "lost too");
    ExpectHolds(store, {"holder", std::int64_t{1}});
    store.SetInt("later", 2);  // the next write works again
    PreferenceStore reopened(file_);
    ExpectMissing(reopened, "lost");
    ExpectHolds(reopened, {"later", std::int64_t{2}});
}

TEST_F(StoreTest, FileIsInWalMode) {
    {
        PreferenceStore store(file_);
        store.SetInt("k", 1);
        EXPECT_TRUE(fs::exists(file_.string() + "-wal"));
    }
    // Bytes 18 and 19 of the header are the write and read versions: 2 means WAL.
    const std::string header = ReadBytes(file_).substr(0, 20);
    ASSERT_EQ(header.size(), 20u);
    EXPECT_EQ(header.substr(0, 16), std::string("SQLite format 3\0", 16));
    EXPECT_EQ(header[18], 2);
    EXPECT_EQ(header[19], 2);
}

std::string RandomBytes(std::size_t count) {
    std::mt19937 random(7);
    std::string bytes(count, '\0');
    for (char& c : bytes) c = static_cast<char>(random() & 0xff);
    return bytes;
}

// A real store file with every page after the first overwritten.
std::string SmashedStore(const fs::path& scratch) {
    {
        PreferenceStore store(scratch);
        PreferenceStore::Batch batch(store);
        for (int i = 0; i < 100; ++i) store.SetString("key-" + std::to_string(i), SerializedList());
    }
    std::string bytes = ReadBytes(scratch);
    for (std::size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(0xA5 ^ (i & 0x3f));
    return bytes;
}

TEST_F(StoreTest, DamagedFileIsMovedAsideAndAFreshStoreMade) {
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
            EXPECT_EQ(aside.filename().string().rfind("prefs.db.corrupt-", 0), 0u) << aside;
            EXPECT_EQ(ReadBytes(aside), c.bytes) << "the damaged file is kept as it was";
            EXPECT_EQ(AsideFiles(), std::vector<fs::path>{aside});
            EXPECT_TRUE(log.Contains("damaged")) << log.Text();
            EXPECT_TRUE(log.Contains(aside.string())) << log.Text();

            EXPECT_FALSE(store.InMemory());
            ExpectMissing(store, "key-0");
            store.SetInt("fresh", 1);
        }
        PreferenceStore reopened(file_);
        EXPECT_FALSE(reopened.MovedAside()) << "the fresh store is sound";
        ExpectHolds(reopened, {"fresh", std::int64_t{1}});
        EXPECT_EQ(AsideFiles().size(), 1u);
    }
}

TEST_F(StoreTest, TwoDamagesInOneSecondKeepBothFiles) {
    ManualClock clock(DateTime::FromCivil(2026, 12, 23, 9, 0, 0));
    ScopedClock scoped(clock);
    for (const char* bytes : {"first damage\n", "second damage\n"}) {
        WriteBytes(file_, bytes);
        PreferenceStore store(file_);
        ASSERT_TRUE(store.MovedAside());
        EXPECT_EQ(ReadBytes(*store.MovedAside()), bytes);
    }
    EXPECT_EQ(AsideFiles().size(), 2u);
}

void ExpectWorksInRun(PreferenceStore& store) {
    store.SetInt("coins", 10);
    store.BeginBatch();
    store.SetString("name", "Aria");
    EXPECT_TRUE(store.Commit());
    ExpectHolds(store, {"coins", std::int64_t{10}});
    ExpectHolds(store, {"name", std::string("Aria")});
}

int CountOccurrences(const std::string& text, const std::string& fragment) {
    int count = 0;
    for (auto at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1)) ++count;
    return count;
}

TEST_F(StoreTest, FolderThatCannotBeMadeFallsBackToMemory) {
    const fs::path blocker = dir_ / "blocker";
    WriteBytes(blocker, "a file where a folder should be");
    const fs::path file = blocker / "save" / "prefs.db";
    LogCapture log;
    PreferenceStore store(file);
    EXPECT_TRUE(store.InMemory());
    EXPECT_FALSE(store.MovedAside());
    ExpectWorksInRun(store);
    EXPECT_EQ(CountOccurrences(log.Text(), "memory"), 1) << log.Text();
    EXPECT_TRUE(log.Contains(file.string())) << log.Text();
    EXPECT_EQ(ReadBytes(blocker), "a file where a folder should be");
}

TEST_F(StoreTest, ReadOnlyFileFallsBackToMemoryAndIsLeftAlone) {
    {
        PreferenceStore store(file_);
        store.SetInt("saved", 1);
    }
    const std::string original = ReadBytes(file_);
    const struct {
        const char* name;
        fs::perms dir;
    } cases[] = {
        {"file read-only", fs::perms::owner_all},
        {"file and folder read-only", fs::perms(0555)},
        {"folder not searchable", fs::perms(0444)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::permissions(file_, fs::perms(0444));
        fs::permissions(dir_, c.dir);
        const int probe = ::open(file_.c_str(), O_WRONLY);
        if (probe >= 0) {
            ::close(probe);
            fs::permissions(dir_, fs::perms::owner_all);
            GTEST_SKIP() << "file permissions are not enforced for this user (running as root?)";
        }
        {
            LogCapture log;
            PreferenceStore store(file_);
            EXPECT_TRUE(store.InMemory());
            EXPECT_FALSE(store.MovedAside()) << "a read-only file is not damage";
            ExpectWorksInRun(store);
            EXPECT_EQ(CountOccurrences(log.Text(), "memory"), 1) << log.Text();
        }
        // SQLite gives the -shm file it made the store's permissions; put all back.
        fs::permissions(dir_, fs::perms::owner_all);
        for (const auto& entry : fs::directory_iterator(dir_))
            fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(ReadBytes(file_), original);
        EXPECT_TRUE(AsideFiles().empty());
        PreferenceStore reopened(file_);
        ASSERT_FALSE(reopened.InMemory());
        ExpectHolds(reopened, {"saved", std::int64_t{1}});
        ExpectMissing(reopened, "coins");
    }
}

}  // namespace
}  // namespace korvane
