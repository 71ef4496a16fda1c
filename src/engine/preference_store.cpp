/*
 * Backs a string-keyed store with one SQLite connection and three prepared statements.
 * Construction settles where data lives: the real file, a copy of it in memory, or an empty memory
 * database, and keeping_ records which. Getters bind, step and reset select_; setters bind the
 * value and hand the statement to Write, which binds the key and runs it. batchDepth_ counts
 * nested batches over one SQLite transaction, and batchFailed_ turns later writes into no-ops
 * until the outermost batch ends.
 */
#include "engine/preference_store.h"

#include <sqlite3.h>

#include "engine/log.h"
#include "engine/store_file.h"

namespace korvane {

namespace fs = std::filesystem;

namespace {

// The value column has no declared type, so a value keeps the type it was bound with, which GetInt
// and GetString check.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";

// A default string_view has no data; bound as is it would be NULL rather than "".
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so the text may be a
    // temporary, as in KeepCopy.
    sqlite3_bind_text(statement, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()),
                      SQLITE_TRANSIENT);
}

// OpenCopy words ReadingCopy itself, so the default here stands for ReadOnlyCopy.
const char* Why(PreferenceStore::Keeping keeping) {
    switch (keeping) {
        case PreferenceStore::Keeping::InUseCopy:
            return "another Korvane process is using it";
        case PreferenceStore::Keeping::NoSpaceCopy:
            return "its disk is full";
        default:
            return "it cannot be written";
    }
}

// A store that cannot be written, by what stands in the way.
PreferenceStore::Keeping CopyFor(int code, const fs::path& file) {
    // The low byte is the primary code: SQLITE_BUSY_RECOVERY (261) becomes SQLITE_BUSY (5).
    const int primary = code & 0xff;
    if (primary == SQLITE_BUSY) return PreferenceStore::Keeping::InUseCopy;
    constexpr std::uintmax_t kRoomForASave = 1 << 20;
    std::error_code error;
    // A bare file name has an empty parent path, so the current folder is asked instead.
    const auto space = fs::space(file.parent_path().empty() ? fs::path(".") : file.parent_path(), error);
    // A full disk can also show up as an I/O error, so either code counts when less than 1 MiB is
    // free. With 5 MiB free, or when the space query fails, the answer is ReadOnlyCopy.
    if ((primary == SQLITE_FULL || primary == SQLITE_IOERR) && !error && space.available < kRoomForASave)
        return PreferenceStore::Keeping::NoSpaceCopy;
    return PreferenceStore::Keeping::ReadOnlyCopy;
}

}  // namespace

PreferenceStore::PreferenceStore(std::optional<fs::path> file) : PreferenceStore(std::move(file), Options{}) {}

PreferenceStore::PreferenceStore(std::optional<fs::path> file, Options options)
    : options_(std::move(options)), file_(std::move(file)) {
    // True covers a working memory copy as well as the file. If Open fails with keeping_ still
    // Memory, no copy was tried and the failure is logged here; OpenCopy logs its own.
    if (file_ && Open(*file_)) return;
    if (file_ && keeping_ == Keeping::Memory)
        Log::Error("preference store " + file_->string() +
                   " cannot be used; progress is kept in memory only for this run");
    if (!db_) OpenMemory();
}

PreferenceStore::~PreferenceStore() {
    // Setting the depth to 1 makes this Commit the outermost one, however deep the batch was. A
    // batch that had failed is rolled back by it instead.
    if (batchDepth_ > 0) {
        batchDepth_ = 1;
        Commit();
    }
    // Members are destroyed after this body, so lock_ outlives the connection.
    Close();
}

void PreferenceStore::Close() {
    // Statements go first, because sqlite3_close refuses a connection that still has some.
    // Finalizing null does nothing, so a half-opened store can be closed too.
    for (sqlite3_stmt** s : {&select_, &upsert_, &delete_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

void PreferenceStore::ReportError(std::string_view what) const {
    Log::Error("preference store: " + std::string(what) + ": " + (db_ ? sqlite3_errmsg(db_) : "not open"));
}

bool PreferenceStore::Exec(const char* sql) const {
    char* message = nullptr;
    const int code = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
    if (code != SQLITE_OK) {
        // SQLite allocates message, hence the free below; it can be null, and then the code's
        // general text is used.
        Log::Error(std::string("preference store: ") + sql + ": " + (message ? message : sqlite3_errstr(code)));
        sqlite3_free(message);
    }
    return code == SQLITE_OK;
}

bool PreferenceStore::Prepare() {
    const auto prepare = [this](const char* sql, sqlite3_stmt** statement) {
        return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) == SQLITE_OK;
    };
    // The chain stops at the first failure and leaves later statements null, which is why the
    // accessors test theirs before use.
    return prepare("SELECT value FROM prefs WHERE key = ?1", &select_) &&
           prepare("INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                   "ON CONFLICT(key) DO UPDATE SET value = excluded.value", &upsert_) &&
           prepare("DELETE FROM prefs WHERE key = ?1", &delete_);
}

// Opens the file for writing; code keeps the SQLite error of a failure.
bool PreferenceStore::OpenFile(const fs::path& file, int& code) {
    // SQLite can hand back a connection even when opening fails, so the failure path closes db_ as
    // well.
    code = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                           options_.vfs.empty() ? nullptr : options_.vfs.c_str());
    if (code == SQLITE_OK) {
        // A statement waits up to 2000 ms for another connection's lock before it fails as busy.
        sqlite3_busy_timeout(db_, 2000);
        // Take the write lock once so a file that cannot be written is found now, not at
        // the first save. SQLite opens a write-protected file read-only, and an empty
        // write transaction still succeeds on it, so ask as well.
        const bool ready = Exec("PRAGMA journal_mode=WAL") && Exec("PRAGMA synchronous=NORMAL") && Exec(kSchema) &&
                           Exec("BEGIN IMMEDIATE") && Exec("COMMIT") && Prepare();
        // Read before Close discards the connection. When all steps ran on a read-only database
        // this is SQLITE_OK, so the code is replaced below to give CopyFor a reason.
        code = sqlite3_errcode(db_);
        if (ready && sqlite3_db_readonly(db_, "main") != 1) return true;
        if (ready) code = SQLITE_READONLY;
    }
    Close();
    return false;
}

// Copies the file's store, as inspected, into a memory database; the file itself is only read.
bool PreferenceStore::OpenCopy(const fs::path& file, Keeping keeping, StoreFileState state) {
    if (keeping == Keeping::ReadingCopy)
        Log::Info("preference store " + file.string() + " is only read; this run saves nothing");
    else
        Log::Error("preference store " + file.string() + " is kept as it is, because " + Why(keeping) +
                   "; this run plays a copy of it in memory and saves nothing");
    keeping_ = keeping;
    if (sqlite3_open(":memory:", &db_) != SQLITE_OK) return false;
    int code = SQLITE_OK;
    bool copied = false;
    // In any other state nothing is copied, and the run starts with the empty table made at the
    // end.
    if (state == StoreFileState::Ours) {
        const ReadOnlyVisit visit(file);
        if (sqlite3* source = OpenStoreReadOnly(file, options_.vfs, code)) {
            if (sqlite3_backup* backup = sqlite3_backup_init(db_, "main", source, "main")) {
                // -1 copies all pages in one step; a result other than SQLITE_DONE counts as a
                // failed copy.
                code = sqlite3_backup_step(backup, -1);
                copied = code == SQLITE_DONE;
                sqlite3_backup_finish(backup);
            }
            sqlite3_close(source);
        }
        if (!copied)
            Log::Error("preference store " + file.string() + " could not be copied (" + sqlite3_errstr(code) +
                       "); this run starts from an empty profile");
    }
    return Exec(kSchema) && Prepare();
}

bool PreferenceStore::Open(const fs::path& file) {
    // Decided before the folder is created or the lock taken, so this mode does neither.
    if (options_.readOnly) {
        const StoreFileState state = InspectStoreFile(file, options_.vfs);
        if (state == StoreFileState::Damaged || state == StoreFileState::Foreign)
            Log::Error("preference store " + file.string() + " is not a sound profile; this run starts from an empty one");
        return OpenCopy(file, Keeping::ReadingCopy, state);
    }
    std::error_code error;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), error);
    if (error) {
        Log::Error("data folder " + file.parent_path().string() + " cannot be created: " + error.message());
        return false;
    }
    // Kept in a member so that the lock object lasts as long as the store, not just for this call.
    lock_ = std::make_unique<StoreLock>(file);
    if (lock_->State() == StoreLock::Result::InUse)
        return OpenCopy(file, Keeping::InUseCopy, InspectStoreFile(file, options_.vfs));

    // Round 0 may find a damaged file and move it aside; round 1 then finds the name free and
    // OpenFile creates a fresh store. If round 1 meets damage again, the loop ends and the
    // constructor falls back to memory.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const StoreFileState state = InspectStoreFile(file, options_.vfs);
        if (state == StoreFileState::Unreadable) return false;
        if (state == StoreFileState::Damaged || state == StoreFileState::Foreign) {
            const bool damaged = state == StoreFileState::Damaged;
            const fs::path aside = AsidePath(file, damaged ? "corrupt" : "foreign");
            // If the move fails, the unusable file still has this name, so stop before anything
            // opens it for writing.
            if (!MoveStoreAside(file, aside)) return false;
            movedAside_ = aside;
            Log::Error("preference store " + file.string() +
                       (damaged ? " was damaged" : " is a database of another program, left as it was") +
                       "; kept it as " + aside.string() + " and started a fresh one");
            continue;
        }
        int code = SQLITE_OK;
        if (OpenFile(file, code)) {
            keeping_ = Keeping::File;
            return true;
        }
        if (IsStoreDamage(code)) continue;  // inspected sound, then damaged: look again
        // OpenFile has closed the connection by now, so the reason has to come from code.
        ReportError("cannot write " + file.string() + " (" + sqlite3_errstr(code) + ")");
        return OpenCopy(file, CopyFor(code, file), state);
    }
    return false;
}

bool PreferenceStore::OpenMemory() {
    return sqlite3_open(":memory:", &db_) == SQLITE_OK && Exec(kSchema) && Prepare();
}

std::optional<fs::path> PreferenceStore::StartAfresh(std::string_view tag) {
    // Closing in mid-batch would lose the transaction while batchDepth_ still counted it.
    if (batchDepth_ > 0) {
        Log::Error("preference store: cannot start afresh in the middle of a batch");
        return std::nullopt;
    }
    // A memory store has no file of its own to move, so only its rows are deleted; a file it was
    // copied from stays as it is.
    if (keeping_ != Keeping::File || !file_) {
        Exec("DELETE FROM prefs");
        return std::nullopt;
    }
    // Closing folds the WAL into the file, so the file moved is the whole store.
    Close();
    const fs::path aside = AsidePath(*file_, tag);
    int code = SQLITE_OK;
    // A file that stayed in place must not be written over: the run goes on in memory.
    const bool moved = MoveStoreAside(*file_, aside);
    // Either failure leaves no connection, so an empty memory database takes over. Once the move
    // has worked, its path is returned even if the fresh file could not be made.
    if (!moved || !OpenFile(*file_, code)) {
        if (moved) ReportError("cannot make a fresh store " + file_->string() + " (" + sqlite3_errstr(code) + ")");
        keeping_ = Keeping::Memory;
        OpenMemory();
    }
    if (!moved) return std::nullopt;
    Log::Error("preference store " + file_->string() + " was kept as " + aside.string() + "; a fresh one is used");
    return aside;
}

std::optional<fs::path> PreferenceStore::KeepCopy(std::string_view tag) {
    // VACUUM cannot run inside a transaction, so an open batch rules out a copy.
    if (keeping_ != Keeping::File || !file_ || batchDepth_ > 0) return std::nullopt;
    const fs::path copy = AsidePath(*file_, tag);
    sqlite3_stmt* vacuum = nullptr;
    // VACUUM INTO includes changes still in the WAL, which copying the main file alone would miss.
    int code = sqlite3_prepare_v2(db_, "VACUUM INTO ?1", -1, &vacuum, nullptr);
    if (code == SQLITE_OK) {
        BindText(vacuum, 1, copy.string());
        code = sqlite3_step(vacuum);
    }
    sqlite3_finalize(vacuum);
    if (code != SQLITE_DONE) {
        ReportError("cannot keep a copy as " + copy.string());
        // Clears away partial output; the failure is already logged, so an error here changes
        // nothing.
        std::error_code ignored;
        fs::remove(copy, ignored);
        return std::nullopt;
    }
    return copy;
}

PreferenceStore::Value PreferenceStore::Read(std::string_view key) const {
    Value value;
    if (!select_) return value;
    BindText(select_, 1, key);
    if (sqlite3_step(select_) == SQLITE_ROW) {
        switch (sqlite3_column_type(select_, 0)) {
            case SQLITE_INTEGER:
                value.kind = Value::Kind::Integer;
                value.integer = sqlite3_column_int64(select_, 0);
                break;
            case SQLITE_FLOAT:
                value.kind = Value::Kind::Real;
                value.real = sqlite3_column_double(select_, 0);
                break;
            case SQLITE_TEXT:
            case SQLITE_BLOB: {
                const bool text = sqlite3_column_type(select_, 0) == SQLITE_TEXT;
                const auto* bytes = static_cast<const char*>(text ? static_cast<const void*>(sqlite3_column_text(select_, 0))
                                                                  : sqlite3_column_blob(select_, 0));
                value.kind = text ? Value::Kind::Text : Value::Kind::Blob;
                // SQLite gives a null pointer for a zero-length blob; text then stays empty while
                // kind still says Blob. Assigning by length keeps embedded zero bytes.
                if (bytes) value.text.assign(bytes, static_cast<std::size_t>(sqlite3_column_bytes(select_, 0)));
                break;
            }
            default:  // NULL reads as absent
                break;
        }
    }
    // Without the reset the statement would hold its read transaction open and refuse the next
    // bind.
    sqlite3_reset(select_);
    return value;
}

bool PreferenceStore::HasKey(std::string_view key) const {
    if (!select_) return false;
    BindText(select_, 1, key);
    // Only the row counts: a key stored with NULL is found here, though Read reports it as Absent.
    const bool found = sqlite3_step(select_) == SQLITE_ROW;
    sqlite3_reset(select_);
    return found;
}

std::int64_t PreferenceStore::GetInt(std::string_view key, std::int64_t fallback) const {
    if (!select_) return fallback;
    BindText(select_, 1, key);
    std::int64_t value = fallback;
    // No conversion takes place: a key holding the text "12" yields the fallback, not 12.
    if (sqlite3_step(select_) == SQLITE_ROW && sqlite3_column_type(select_, 0) == SQLITE_INTEGER)
        value = sqlite3_column_int64(select_, 0);
    sqlite3_reset(select_);
    return value;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view fallback) const {
    // A missing key, a value that is not text and a failed step all leave the fallback in place.
    std::string value(fallback);
    if (!select_) return value;
    BindText(select_, 1, key);
    if (sqlite3_step(select_) == SQLITE_ROW && sqlite3_column_type(select_, 0) == SQLITE_TEXT) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select_, 0));
        value.assign(text, static_cast<std::size_t>(sqlite3_column_bytes(select_, 0)));
    }
    sqlite3_reset(select_);
    return value;
}

// Expects any value to be bound at ?2 already. Outside a batch the write commits on its own;
// inside one, a failure marks the whole batch.
void PreferenceStore::Write(std::string_view key, sqlite3_stmt* statement) {
    // Nothing more of a failed batch is written: its transaction may be gone, and the
    // write would then land on its own.
    if (batchDepth_ > 0 && batchFailed_) {
        sqlite3_clear_bindings(statement);
        return;
    }
    BindText(statement, 1, key);
    const int code = sqlite3_step(statement);
    // Reset comes before the statement's next use, since SQLite rejects new bindings on one still
    // in progress.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (code != SQLITE_DONE) {
        if (batchDepth_ > 0) batchFailed_ = true;
        ReportError("writing \"" + std::string(key) + "\"");
    }
}

void PreferenceStore::SetInt(std::string_view key, std::int64_t value) {
    if (!upsert_) return;
    sqlite3_bind_int64(upsert_, 2, value);
    Write(key, upsert_);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    if (!upsert_) return;
    BindText(upsert_, 2, value);
    Write(key, upsert_);
}

void PreferenceStore::DeleteKey(std::string_view key) {
    if (delete_) Write(key, delete_);
}

void PreferenceStore::DeleteAll() {
    // This does not go through Write, so it checks for a failed batch itself.
    if (!db_ || (batchDepth_ > 0 && batchFailed_)) return;
    if (!Exec("DELETE FROM prefs") && batchDepth_ > 0) batchFailed_ = true;
}

void PreferenceStore::BeginBatch() {
    if (batchDepth_++ > 0 || !db_) return;
    // IMMEDIATE takes the write lock now, so contention shows here and not halfway through the
    // batch. On failure the batch's writes are skipped until it ends.
    batchFailed_ = !Exec("BEGIN IMMEDIATE");
}

bool PreferenceStore::Commit() {
    if (batchDepth_ == 0) return true;
    // An inner commit writes nothing; it only tells whether the batch is still good.
    if (--batchDepth_ > 0) return !batchFailed_;
    if (batchFailed_) {
        batchFailed_ = false;
        // After some errors, such as a full disk, SQLite may roll back by itself. Autocommit is
        // then on again, and a ROLLBACK would fail.
        if (db_ && !sqlite3_get_autocommit(db_)) Exec("ROLLBACK");
        Log::Error("preference store: the save was not written; the store keeps the previous save");
        return false;
    }
    if (!Exec("COMMIT")) {
        // A COMMIT refused as busy leaves the transaction open, and later writes would join it.
        if (!sqlite3_get_autocommit(db_)) Exec("ROLLBACK");
        return false;
    }
    return true;
}

void PreferenceStore::Rollback() {
    if (batchDepth_ == 0) return;
    // An inner batch dropping its part drops the whole outer batch when that ends.
    if (--batchDepth_ > 0) {
        // Two BeginBatch calls give depth 2; this Rollback makes it 1 and sets the flag, and the
        // outer Commit makes it 0, rolls back and returns false.
        batchFailed_ = true;
        return;
    }
    batchFailed_ = false;
    if (db_ && !sqlite3_get_autocommit(db_)) Exec("ROLLBACK");
}

}  // namespace korvane
