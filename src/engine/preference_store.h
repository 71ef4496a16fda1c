#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

struct sqlite3;
struct sqlite3_stmt;

namespace korvane {

// The key-value preference store: one SQLite table of key -> integer or text, in WAL
// mode. Writes between BeginBatch and Commit land together or not at all, so a crash
// never leaves half a profile save.
//
// A file that is not a database, or fails its integrity check, is moved aside as
// "<name>.corrupt-<time>" and a fresh store is made. A store that cannot be opened at
// all falls back to memory so the game still runs (nothing is kept past the run).
class PreferenceStore {
public:
    // Opens or creates the store file; with no path the store lives in memory.
    explicit PreferenceStore(std::optional<std::filesystem::path> file = std::nullopt);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    bool InMemory() const { return inMemory_; }
    // The file a damaged store was moved to during opening, if any.
    const std::optional<std::filesystem::path>& MovedAside() const { return movedAside_; }

    bool HasKey(std::string_view key) const;
    std::int64_t GetInt(std::string_view key, std::int64_t fallback = 0) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    void SetInt(std::string_view key, std::int64_t value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Starts a batch; nested batches join the outer one.
    void BeginBatch();
    // Writes the batch; false (logged) if it could not be written, and then nothing of it
    // is in the store.
    bool Commit();
    // Drops the batch's writes; inside a nested batch the outer batch is dropped too
    // (its Commit then returns false).
    void Rollback();
    bool InBatch() const { return batchDepth_ > 0; }

    // Commits in its destructor unless committed or rolled back before.
    class Batch {
    public:
        explicit Batch(PreferenceStore& store) : store_(&store) { store.BeginBatch(); }
        ~Batch() {
            if (store_) store_->Commit();
        }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        bool Commit() { return std::exchange(store_, nullptr)->Commit(); }
        void Rollback() { std::exchange(store_, nullptr)->Rollback(); }

    private:
        PreferenceStore* store_;
    };

private:
    bool Open(const std::filesystem::path& file);
    bool OpenMemory();
    bool Prepare();
    void Close();
    bool Exec(const char* sql) const;
    void Write(std::string_view key, sqlite3_stmt* statement);
    void ReportError(std::string_view what) const;

    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    bool inMemory_ = false;
    int batchDepth_ = 0;
    bool batchFailed_ = false;
    std::optional<std::filesystem::path> movedAside_;
};

}  // namespace korvane
