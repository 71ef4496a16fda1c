/*
 * Finds out what a preference store file holds without altering it, moves a store out of the way,
 * and locks one for a single process. InspectStoreFile settles missing and empty files first, then
 * opens the rest read-only and has Classify check integrity before looking at the schema. A SQLite
 * code travels with the result: damage codes lead to Damaged, other errors to Unreadable.
 * AsidePath picks a free name, which MoveStoreAside can then rename to.
 */
#include "engine/store_file.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <set>

#include "engine/date_time.h"
#include "engine/log.h"

namespace korvane {

namespace fs = std::filesystem;

namespace {

// A file: URI for a path, so that query parameters can be added.
std::string FileUri(const fs::path& file) {
    // Bytes outside the plain set become a percent sign and two hex digits, so a "?" in a path
    // cannot start the query part; a space (0x20) turns into %20.
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    // An unsigned char keeps bytes from 0x80 up positive, as the shift and the table index need.
    for (const unsigned char c : file.string()) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 0xf];
        }
    }
    return uri;
}

// Prepares one statement and finalizes it at the end of its scope. That must come before
// sqlite3_close, which refuses to close a connection with statements left. A prepare error is kept
// in code_ and comes back from Step.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { code_ = sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr); }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // SQLITE_ROW, SQLITE_DONE or the error.
    int Step() {
        // Any code but OK and ROW is final: stepping again after SQLITE_DONE would run the
        // statement afresh.
        if (code_ == SQLITE_OK || code_ == SQLITE_ROW) code_ = sqlite3_step(statement_);
        return code_;
    }
    int Code() const { return code_; }
    std::string Text(int column) const {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
        // A NULL column gives a null pointer, which std::string cannot be built from.
        return text ? text : "";
    }

private:
    sqlite3_stmt* statement_ = nullptr;
    int code_ = SQLITE_OK;
};

// Reads the schema; SQLITE_ROW never reaches the caller, SQLITE_DONE means read.
int ReadSchema(sqlite3* db, std::set<std::string>& objects, std::set<std::string>& columns) {
    // Type and name are joined so that a view or index called prefs does not pass for the table.
    Statement schema(db, "SELECT type || ' ' || name FROM sqlite_master");
    while (schema.Step() == SQLITE_ROW) objects.insert(schema.Text(0));
    if (schema.Code() != SQLITE_DONE) return schema.Code();
    if (!objects.count("table prefs")) return SQLITE_DONE;
    Statement table(db, "SELECT name FROM pragma_table_info('prefs')");
    while (table.Step() == SQLITE_ROW) columns.insert(table.Text(0));
    return table.Code();
}

// The returned code tells whether the check could run, and sound tells what it found: a sound
// database gives the single row "ok", another one describes its problems. A file found unsound can
// therefore still return SQLITE_OK.
int QuickCheck(sqlite3* db, bool& sound) {
    Statement check(db, "PRAGMA quick_check");
    const int code = check.Step();
    if (code == SQLITE_ROW) sound = check.Text(0) == "ok";
    return code == SQLITE_ROW || code == SQLITE_DONE ? SQLITE_OK : code;
}

StoreFileState Classify(sqlite3* db, int& code) {
    bool sound = true;
    code = QuickCheck(db, sound);
    if (code != SQLITE_OK) return IsStoreDamage(code) ? StoreFileState::Damaged : StoreFileState::Unreadable;
    if (!sound) return StoreFileState::Damaged;
    std::set<std::string> objects, columns;
    code = ReadSchema(db, objects, columns);
    if (code != SQLITE_DONE) return IsStoreDamage(code) ? StoreFileState::Damaged : StoreFileState::Unreadable;
    code = SQLITE_OK;
    // The sets are compared whole, so one extra table, index or column makes the file Foreign. A
    // database with no objects at all counts as Ours.
    const bool onlyPrefs = objects.empty() || (objects == std::set<std::string>{"table prefs"} &&
                                               columns == std::set<std::string>{"key", "value"});
    return onlyPrefs ? StoreFileState::Ours : StoreFileState::Foreign;
}

}  // namespace

bool IsStoreDamage(int code) {
    // Extended codes carry the primary code in their low byte: SQLITE_CORRUPT_VTAB is 267, and 267
    // & 0xff is 11, SQLITE_CORRUPT.
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

sqlite3* OpenStoreReadOnly(const fs::path& file, const std::string& vfs, int& code) {
    const char* vfsName = vfs.empty() ? nullptr : vfs.c_str();
    // A WAL store in a folder that cannot be written can only be read as immutable.
    for (const bool immutable : {false, true}) {
        sqlite3* db = nullptr;
        const std::string name = immutable ? FileUri(file) + "?immutable=1" : file.string();
        code = sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READONLY | (immutable ? SQLITE_OPEN_URI : 0), vfsName);
        if (code == SQLITE_OK) {
            // SQLite puts off reading the file until it is queried, so a successful open alone
            // does not show that it can be read.
            Statement probe(db, "SELECT count(*) FROM sqlite_master");
            code = probe.Step() == SQLITE_ROW ? SQLITE_OK : probe.Code();
        }
        if (code == SQLITE_OK) return db;
        // A failed open can still hand back a connection that has to be closed; closing null does
        // nothing.
        sqlite3_close(db);
        // Opening as immutable cannot mend damage, so the second try is left out.
        if (IsStoreDamage(code)) return nullptr;
    }
    return nullptr;
}

ReadOnlyVisit::ReadOnlyVisit(const fs::path& file)
    : companions_{file.string() + "-wal", file.string() + "-shm"} {
    std::error_code error;
    // Noted before the database is opened, since afterwards the files SQLite made could not be
    // told from those already there.
    for (int i = 0; i < 2; ++i) existed_[i] = fs::exists(companions_[i], error);
}

ReadOnlyVisit::~ReadOnlyVisit() {
    std::error_code error;
    for (int i = 0; i < 2; ++i)
        if (!existed_[i]) fs::remove(companions_[i], error);
}

StoreFileState InspectStoreFile(const fs::path& file, const std::string& vfs) {
    std::error_code error;
    // An error here means that nobody can tell whether the file exists, which must not pass for
    // Absent.
    if (!fs::exists(file, error)) return error ? StoreFileState::Unreadable : StoreFileState::Absent;
    if (fs::file_size(file, error) == 0 && !error) return StoreFileState::Absent;
    // Made before the connection and destroyed on return, so the companions are removed only after
    // sqlite3_close.
    const ReadOnlyVisit visit(file);
    int code = SQLITE_OK;
    StoreFileState state = StoreFileState::Unreadable;
    if (sqlite3* db = OpenStoreReadOnly(file, vfs, code)) {
        state = Classify(db, code);
        sqlite3_close(db);
    } else if (IsStoreDamage(code)) {
        state = StoreFileState::Damaged;
    }
    if (state == StoreFileState::Unreadable)
        Log::Error("preference store " + file.string() + " cannot be read: " + sqlite3_errstr(code));
    return state;
}

fs::path AsidePath(const fs::path& file, std::string_view tag) {
    const DateTime now = Clock::Current().Now();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "-%04d%02d%02d-%02d%02d%02d", now.Year(), now.Month(), now.Day(), now.Hour(),
                  now.Minute(), now.Second());
    // A second move within the same second must not overwrite the first file kept.
    const std::string base = file.string() + "." + std::string(tag) + stamp;
    fs::path aside = base;
    std::error_code error;
    // When the plain name is taken, "-2" is tried, then "-3" and on. An error from exists reads as
    // not there and ends the loop.
    for (int n = 2; fs::exists(aside, error); ++n) aside = base + "-" + std::to_string(n);
    return aside;
}

bool MoveStoreAside(const fs::path& file, const fs::path& aside) {
    std::error_code error;
    // The main file goes first: if it cannot move, its companions stay beside it.
    fs::rename(file, aside, error);
    if (error) {
        Log::Error("preference store " + file.string() + " cannot be moved aside: " + error.message());
        return false;
    }
    for (const char* extra : {"-wal", "-shm"}) {
        // The companions may well not exist, so a failed rename of one is no error.
        std::error_code ignored;
        fs::rename(file.string() + extra, aside.string() + extra, ignored);
    }
    return true;
}

StoreLock::StoreLock(const fs::path& file) {
    const std::string lockFile = file.string() + ".lock";
    // O_CLOEXEC keeps a program started from this one from inheriting the descriptor, which would
    // hold the lock after this process has ended.
    fd_ = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) return;
    // LOCK_NB makes the call return at once instead of waiting for the other holder.
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        state_ = Result::Held;
        return;
    }
    state_ = Result::InUse;
    ::close(fd_);
    fd_ = -1;
}

StoreLock::~StoreLock() {
    // Closing the descriptor releases the lock; the lock file itself stays on disk.
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace korvane
