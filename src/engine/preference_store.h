#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

struct sqlite3;
struct sqlite3_stmt;

namespace korvane {

class StoreLock;
enum class StoreFileState;

// The key-value preference store: one SQLite table of key -> integer or text, in WAL
// mode. Writes between BeginBatch and Commit land together or not at all, so a crash
// never leaves half a profile save.
//
// Opening never changes a file it cannot use. A file that is not a database, or fails
// its integrity check, is moved aside as "<name>.corrupt-<time>", and a database of some
// other program as "<name>.foreign-<time>"; a fresh store is then made. A file that can
// be read but not written (read-only, a full disk, another game process holding it) is
// copied into memory: the run plays with what it holds and keeps the file as it was.
// With no usable file at all the store starts empty in memory.
class PreferenceStore {
public:
    // Where what is written goes.
    enum class Keeping {
        File,         // the store file
        ReadOnlyCopy, // a memory copy of a file that cannot be written
        NoSpaceCopy,  // a memory copy of a file on a disk without room
        InUseCopy,    // a memory copy of a file another game process holds
        ReadingCopy,  // a memory copy asked for (Options::readOnly): the file is only read
        Memory,       // memory only, nothing was read (no file given, or none usable)
    };

    struct Options {
        std::string vfs;  // SQLite VFS to open files through; "" is the system's
        // Play a memory copy of the file and never write, move or lock it (a tool that
        // looks at a player's profile).
        bool readOnly = false;
    };

    // Opens or creates the store file; with no path the store lives in memory.
    explicit PreferenceStore(std::optional<std::filesystem::path> file = std::nullopt);
    PreferenceStore(std::optional<std::filesystem::path> file, Options options);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    Keeping KeptIn() const { return keeping_; }
    bool InMemory() const { return keeping_ != Keeping::File; }
    // The file a damaged or foreign store was moved to during opening, if any.
    const std::optional<std::filesystem::path>& MovedAside() const { return movedAside_; }

    // Moves the store file aside as "<name>.<tag>-<time>" and goes on with a fresh one;
    // a memory store just empties. The path kept, if a file was moved.
    std::optional<std::filesystem::path> StartAfresh(std::string_view tag);
    // Writes a copy of the store as "<name>.<tag>-<time>" beside the file; the path of
    // the copy, or nothing for a memory store or when the copy failed (logged).
    std::optional<std::filesystem::path> KeepCopy(std::string_view tag);

    // A stored value as it is, whatever its type.
    struct Value {
        enum class Kind { Absent, Integer, Real, Text, Blob };
        Kind kind = Kind::Absent;
        std::int64_t integer = 0;
        double real = 0;
        std::string text;  // Text and Blob
    };
    Value Read(std::string_view key) const;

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
    bool OpenFile(const std::filesystem::path& file, int& code);
    bool OpenCopy(const std::filesystem::path& file, Keeping keeping, StoreFileState state);
    bool OpenMemory();
    bool Prepare();
    void Close();
    bool Exec(const char* sql) const;
    void Write(std::string_view key, sqlite3_stmt* statement);
    void ReportError(std::string_view what) const;

    Options options_;
    std::optional<std::filesystem::path> file_;
    std::unique_ptr<StoreLock> lock_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    Keeping keeping_ = Keeping::Memory;
    int batchDepth_ = 0;
    bool batchFailed_ = false;
    std::optional<std::filesystem::path> movedAside_;
};

}  // namespace korvane
