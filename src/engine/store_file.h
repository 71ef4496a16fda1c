#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;

namespace korvane {

// What a preference store file on disk holds, found without changing a byte of it.
enum class StoreFileState {
    Absent,      // no file, or an empty one: a fresh store may be made there
    Ours,        // a sound database holding nothing but the preference table
    Damaged,     // not a database, or one that fails its integrity check
    Foreign,     // a sound database of some other program
    Unreadable,  // the file cannot be read at all (permissions, I/O errors)
};

// A SQLite error that means the file is no sound database.
bool IsStoreDamage(int code);

// Opens the file read-only and able to answer a query, or gives null with the SQLite
// error in code. Nothing of the file changes.
sqlite3* OpenStoreReadOnly(const std::filesystem::path& file, const std::string& vfs, int& code);

// A read-only connection makes the -wal and -shm files of a WAL database and leaves
// them behind; while this lives, those it made are noted, and they go with it, so that
// what was only read stays as it was.
class ReadOnlyVisit {
public:
    explicit ReadOnlyVisit(const std::filesystem::path& file);
    ~ReadOnlyVisit();
    ReadOnlyVisit(const ReadOnlyVisit&) = delete;
    ReadOnlyVisit& operator=(const ReadOnlyVisit&) = delete;

private:
    std::filesystem::path companions_[2];
    bool existed_[2] = {};
};

// Opens the file read-only (through the named SQLite VFS, "" for the default one) and
// tells what it holds.
StoreFileState InspectStoreFile(const std::filesystem::path& file, const std::string& vfs);

// "<file>.<tag>-<date>-<time>", numbered on when that name is taken.
std::filesystem::path AsidePath(const std::filesystem::path& file, std::string_view tag);

// Renames the store file and its -wal and -shm companions; false (logged) if the file
// itself could not be moved.
bool MoveStoreAside(const std::filesystem::path& file, const std::filesystem::path& aside);

// Holds an exclusive lock on "<file>.lock" while it lives, so that two game processes
// never write one store. The kernel drops the lock with the process, however it ends.
class StoreLock {
public:
    enum class Result { Held, InUse, Unavailable };

    explicit StoreLock(const std::filesystem::path& file);
    ~StoreLock();
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    // Unavailable: no lock file can be made there (a read-only folder); nobody else can
    // write the store then either.
    Result State() const { return state_; }

private:
    int fd_ = -1;
    Result state_ = Result::Unavailable;
};

}  // namespace korvane
