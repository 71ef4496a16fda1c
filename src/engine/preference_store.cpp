#include "engine/preference_store.h"

#include <sqlite3.h>

#include <ctime>

#include "engine/date_time.h"
#include "engine/log.h"

namespace korvane {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";

bool IsDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// A default string_view has no data; bound as is it would be NULL rather than "".
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    sqlite3_bind_text(statement, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()),
                      SQLITE_TRANSIENT);
}

std::string AsideSuffix() {
    const DateTime now = Clock::Current().Now();
    char text[32];
    std::snprintf(text, sizeof text, ".corrupt-%04d%02d%02d-%02d%02d%02d", now.Year(), now.Month(), now.Day(),
                  now.Hour(), now.Minute(), now.Second());
    return text;
}

}  // namespace

PreferenceStore::PreferenceStore(std::optional<fs::path> file) {
    if (file && Open(*file)) return;
    if (file)
        Log::Error("preference store " + file->string() +
                   " cannot be used; progress is kept in memory only for this run");
    OpenMemory();
}

PreferenceStore::~PreferenceStore() {
    if (batchDepth_ > 0) {
        batchDepth_ = 1;
        Commit();
    }
    Close();
}

void PreferenceStore::Close() {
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
        Log::Error(std::string("preference store: ") + sql + ": " + (message ? message : sqlite3_errstr(code)));
        sqlite3_free(message);
    }
    return code == SQLITE_OK;
}

bool PreferenceStore::Prepare() {
    const auto prepare = [this](const char* sql, sqlite3_stmt** statement) {
        return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) == SQLITE_OK;
    };
    return prepare("SELECT value FROM prefs WHERE key = ?1", &select_) &&
           prepare("INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                   "ON CONFLICT(key) DO UPDATE SET value = excluded.value", &upsert_) &&
           prepare("DELETE FROM prefs WHERE key = ?1", &delete_);
}

bool PreferenceStore::Open(const fs::path& file) {
    std::error_code error;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), error);
    if (error) {
        Log::Error("data folder " + file.parent_path().string() + " cannot be created: " + error.message());
        return false;
    }
    for (int attempt = 0; attempt < 2; ++attempt) {
        int code = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        bool damaged = false;
        if (code == SQLITE_OK) {
            sqlite3_busy_timeout(db_, 2000);
            sqlite3_stmt* check = nullptr;
            code = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
            if (code == SQLITE_OK) {
                code = sqlite3_step(check);
                if (code == SQLITE_ROW) {
                    const auto* result = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
                    damaged = !result || std::string_view(result) != "ok";
                    code = SQLITE_OK;
                }
            }
            sqlite3_finalize(check);
            damaged = damaged || IsDamage(code);
        }
        if (!damaged && code == SQLITE_OK) {
            // Take the write lock once so a read-only file is found now, not at the first save.
            // SQLite opens a write-protected file read-only, and an empty write transaction
            // still succeeds on it, so ask as well.
            const bool ready = Exec("PRAGMA journal_mode=WAL") && Exec("PRAGMA synchronous=NORMAL") &&
                               Exec(kSchema) && Exec("BEGIN IMMEDIATE") && Exec("COMMIT") && Prepare();
            if (ready && sqlite3_db_readonly(db_, "main") == 1) {
                Log::Error("preference store " + file.string() + " is read-only");
                Close();
                return false;
            }
            if (ready) return true;
            damaged = IsDamage(sqlite3_errcode(db_));
        }
        if (!damaged) {
            ReportError("cannot open " + file.string());
            Close();
            return false;
        }
        Close();
        // A second damage within the same second must not overwrite the first one kept.
        const std::string base = file.string() + AsideSuffix();
        fs::path aside = base;
        for (int n = 2; fs::exists(aside, error); ++n) aside = base + "-" + std::to_string(n);
        fs::rename(file, aside, error);
        if (error) {
            Log::Error("damaged preference store " + file.string() + " cannot be moved aside: " + error.message());
            return false;
        }
        for (const char* extra : {"-wal", "-shm"}) {
            std::error_code ignored;
            fs::rename(file.string() + extra, aside.string() + extra, ignored);
        }
        movedAside_ = aside;
        Log::Error("preference store " + file.string() + " was damaged; kept it as " + aside.string() +
                   " and started a fresh one");
    }
    return false;
}

bool PreferenceStore::OpenMemory() {
    inMemory_ = true;
    return sqlite3_open(":memory:", &db_) == SQLITE_OK && Exec(kSchema) && Prepare();
}

bool PreferenceStore::HasKey(std::string_view key) const {
    if (!select_) return false;
    BindText(select_, 1, key);
    const bool found = sqlite3_step(select_) == SQLITE_ROW;
    sqlite3_reset(select_);
    return found;
}

std::int64_t PreferenceStore::GetInt(std::string_view key, std::int64_t fallback) const {
    if (!select_) return fallback;
    BindText(select_, 1, key);
    std::int64_t value = fallback;
    if (sqlite3_step(select_) == SQLITE_ROW && sqlite3_column_type(select_, 0) == SQLITE_INTEGER)
        value = sqlite3_column_int64(select_, 0);
    sqlite3_reset(select_);
    return value;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view fallback) const {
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

void PreferenceStore::Write(std::string_view key, sqlite3_stmt* statement) {
    // Nothing more of a failed batch is written: its transaction may be gone, and the
    // write would then land on its own.
    if (batchDepth_ > 0 && batchFailed_) {
        sqlite3_clear_bindings(statement);
        return;
    }
    BindText(statement, 1, key);
    const int code = sqlite3_step(statement);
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
    if (!db_ || (batchDepth_ > 0 && batchFailed_)) return;
    if (!Exec("DELETE FROM prefs") && batchDepth_ > 0) batchFailed_ = true;
}

void PreferenceStore::BeginBatch() {
    if (batchDepth_++ > 0 || !db_) return;
    batchFailed_ = !Exec("BEGIN IMMEDIATE");
}

bool PreferenceStore::Commit() {
    if (batchDepth_ == 0) return true;
    if (--batchDepth_ > 0) return !batchFailed_;
    if (batchFailed_) {
        batchFailed_ = false;
        if (db_ && !sqlite3_get_autocommit(db_)) Exec("ROLLBACK");
        Log::Error("preference store: the save was not written; the store keeps the previous save");
        return false;
    }
    if (!Exec("COMMIT")) {
        if (!sqlite3_get_autocommit(db_)) Exec("ROLLBACK");
        return false;
    }
    return true;
}

void PreferenceStore::Rollback() {
    if (batchDepth_ == 0) return;
    // An inner batch dropping its part drops the whole outer batch when that ends.
    if (--batchDepth_ > 0) {
        batchFailed_ = true;
        return;
    }
    batchFailed_ = false;
    if (db_ && !sqlite3_get_autocommit(db_)) Exec("ROLLBACK");
}

}  // namespace korvane
