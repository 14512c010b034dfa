#include "platform/store/settings_store.h"

#include "platform/core/log.h"
#include "platform/core/spare_entries.h"

#include <sqlite3.h>

#include <pwd.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <system_error>
#include <vector>

namespace fh {
namespace {

// Entries of stores closed or cleared wait here for the keys a store gets later. Kept for the process, a few
// hundred of each at most; never destroyed, since stores close at exit.
constexpr std::size_t kSpareEntries = 256;
template <class Map> SpareEntries<Map>& Spares() {
    static auto* spares = new SpareEntries<Map>(kSpareEntries);
    return *spares;
}
template <class Map> typename Map::iterator EntryFor(Map& map, const std::string& key) {
    return Spares<Map>().EntryFor(map, key).first;
}
template <class Map> void ClearKeeping(Map& map) { Spares<Map>().ClearKeeping(map); }

namespace fs = std::filesystem;

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

std::string ErrorText(sqlite3* db, int rc) {
    if (db && sqlite3_errcode(db) == rc) return sqlite3_errmsg(db);
    return sqlite3_errstr(rc);
}

// Only a file SQLite itself calls damaged is bad: not a database, corrupt, or a failed check. A full disk,
// a read-only file or folder, a permission refusal or an I/O error say nothing about the file's contents,
// and moving a healthy file aside for them would lose the player's progress.
bool IsFileFault(int rc) {
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            return true;
        default:
            return false;
    }
}

// Runs a statement that yields at most one text row of interest (pragmas); rc is the first failure.
int QueryText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    out.clear();
    bool first = true;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (first && sqlite3_column_type(stmt, 0) != SQLITE_NULL)
            out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        first = false;
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// The check's report spans lines ("*** in database main ***" then the fault); the log wants one.
std::string OneLine(std::string text) {
    const std::string banner = "*** in database main ***";
    if (text.rfind(banner, 0) == 0) text.erase(0, banner.size());
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    const size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? text : text.substr(first);
}

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &tm);
    return text;
}

bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// Renames path and its -wal/-shm to "<path>.corrupt-<UTC time>" (plus the same suffixes, so SQLite can
// still open the set), picking a free name: a bad store is kept for inspection, never deleted.
bool MoveAside(const std::string& path, std::string& aside, std::string& error) {
    const std::string base = path + ".corrupt-" + UtcStamp();
    aside = base;
    for (int n = 1; Exists(aside) || Exists(aside + "-wal") || Exists(aside + "-shm"); ++n)
        aside = base + "-" + std::to_string(n);
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const std::string from = path + suffix;
        if (*suffix && !Exists(from)) continue;
        std::error_code ec;
        fs::rename(from, aside + suffix, ec);
        if (ec) {
            error = "renaming " + Quoted(from) + " failed: " + ec.message();
            return false;
        }
    }
    return true;
}

// Garbage is caught from the header alone, before SQLite opens the file and rebuilds a -shm beside it.
bool HeaderLooksRight(const std::string& path, std::string& why) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return true;  // missing, or not readable: SQLite's own open says which
    char header[16] = {};
    in.read(header, sizeof header);
    if (in.gcount() == 0) return true;  // an empty file is an empty database
    if (in.gcount() == sizeof header && std::memcmp(header, "SQLite format 3", sizeof header) == 0) return true;
    why = "not an SQLite database: wrong header";
    return false;
}

// path as a "file:" address for SQLite, with the characters an address gives meaning to escaped.
std::string FileUri(const std::string& path) {
    std::string uri = "file:";
    for (unsigned char c : path) {
        if (c == '%' || c == '?' || c == '#' || c < 0x20) {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            uri += hex;
        } else {
            uri += static_cast<char>(c);
        }
    }
    return uri;
}

std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
    return ".";
}

}  // namespace

SettingsStore::SettingsStore() = default;

SettingsStore::~SettingsStore() {
    Commit(Sync::Full);
    Close();
    ClearKeeping(values_);
    ClearKeeping(pending_);
}

bool SettingsStore::Open(const std::string& path) {
    if (db_) {
        Commit(Sync::Full);
        Close();
    }
    values_.clear();
    fileHasSkippedRows_ = false;
    unsynced_ = false;
    commitFailing_ = false;
    reopenPending_ = false;
    framesSinceRetry_ = 0;
    path_ = path;

    auto runInMemory = [this](const std::string& line) {
        Debug::Log(line + "; keeping settings in memory only");
        ApplyPendingToValues();
        return false;
    };
    if (path.empty()) return runInMemory("Settings store: no file path given");
    if (std::string problem = PathProblem(path); !problem.empty()) return runInMemory(problem);
    if (fs::path parent = fs::path(path).parent_path(); !parent.empty()) {
        std::error_code ec;
        fs::create_directories(parent, ec);
        if (ec)
            return KeepReadableCopy("cannot create folder " + Quoted(parent.string()) + " (" + ec.message() + ")");
    }

    const bool existed = Exists(path);
    std::string reason;
    bool fileIsBad = false;
    if (TryOpen(path, reason, fileIsBad)) {
        ApplyPendingToValues();
        return true;
    }
    if (!existed || !fileIsBad) return KeepReadableCopy("could not be opened for writing (" + reason + ")");

    std::string aside, moveError;
    if (!MoveAside(path, aside, moveError))
        return runInMemory("Settings store " + Quoted(path) + " is corrupt (" + reason +
                           ") and could not be moved aside (" + moveError + ")");
    std::string freshReason;
    if (!TryOpen(path, freshReason, fileIsBad))
        return runInMemory("Settings store " + Quoted(path) + " is corrupt (" + reason + "); moved it to " +
                           Quoted(aside) + " but a fresh store could not be opened (" + freshReason + ")");
    Debug::Log("Settings store " + Quoted(path) + " is corrupt (" + reason + "); moved it to " + Quoted(aside) +
               " and started a fresh store");
    ApplyPendingToValues();
    return true;
}

std::string SettingsStore::PathProblem(const std::string& path) {
    std::error_code ec;
    if (fs::is_directory(path, ec))
        return "Settings store " + Quoted(path) + " is a folder, not a settings file";
    return "";
}

bool SettingsStore::KeepReadableCopy(const std::string& why) {
    // The file is left exactly as it is: the game plays on with what could be read of it, and the writes
    // wait in memory until the file can be opened for writing again.
    std::map<std::string, int> loaded;
    bool skipped = false;
    // A read-only look first; then the main file alone, for a log-journal store whose folder forbids the
    // files a reader needs beside it (what a clean close left is all in the main file).
    for (const bool immutable : {false, true}) {
        if (!Exists(path_)) break;
        sqlite3* db = nullptr;
        const std::string name = immutable ? FileUri(path_) + "?immutable=1" : path_;
        int rc = sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READONLY | (immutable ? SQLITE_OPEN_URI : 0), nullptr);
        sqlite3_stmt* load = nullptr;
        if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db, "SELECT key, value FROM settings", -1, &load, nullptr);
        std::map<std::string, int> rows;
        bool rowsSkipped = false;
        if (rc == SQLITE_OK) rc = LoadRows(load, rows, rowsSkipped);
        sqlite3_finalize(load);
        if (db) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_close_v2(db);
        if (rc == SQLITE_DONE) {
            loaded = std::move(rows);
            skipped = rowsSkipped;
            break;
        }
    }
    values_ = std::move(loaded);
    fileHasSkippedRows_ = skipped;
    ApplyPendingToValues();
    reopenPending_ = true;
    framesSinceRetry_ = 0;
    const std::string line = "Settings store " + Quoted(path_) + " " + why + "; playing on with the " +
                             std::to_string(values_.size()) +
                             " values it holds, in memory, and will retry saving";
    Debug::Log(line);
    std::cerr << "fernhop: " << line << "\n";
    return false;
}

bool SettingsStore::RetryOpen() {
    framesSinceRetry_ = 0;
    std::string reason;
    bool fileIsBad = false;
    // Every write since the start is still pending, so the file's values plus those writes are the truth.
    if (!TryOpen(path_, reason, fileIsBad)) return false;
    reopenPending_ = false;
    ApplyPendingToValues();
    Debug::Log("Settings store " + Quoted(path_) + " can be written again");
    return true;
}

bool SettingsStore::TryOpen(const std::string& path, std::string& reason, bool& fileIsBad) {
    sqlite3* db = nullptr;
    sqlite3_stmt* load = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* erase = nullptr;
    auto fail = [&](int rc, std::string why) {
        reason = std::move(why);
        fileIsBad = IsFileFault(rc);
        sqlite3_finalize(load);
        sqlite3_finalize(upsert);
        sqlite3_finalize(erase);
        // A bad file is kept exactly as found: no checkpoint of its WAL on the way out.
        if (db) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_close_v2(db);
        return false;
    };

    if (std::string why; !HeaderLooksRight(path, why)) return fail(SQLITE_NOTADB, why);
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return fail(rc, ErrorText(db, rc));
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 1000);
    if (sqlite3_db_readonly(db, "main") == 1) return fail(SQLITE_READONLY, "file is read-only");

    // The first read of the file: garbage fails here as "not a database", damage as a failed check.
    // The store is small, so a full check once per start is cheap.
    std::string check;
    rc = QueryText(db, "PRAGMA integrity_check(1)", check);
    if (rc != SQLITE_OK) return fail(rc, ErrorText(db, rc));
    if (check != "ok") return fail(SQLITE_CORRUPT, "integrity check failed: " + OneLine(check));

    // Checked before anything is written, so a bad file is moved aside exactly as found.
    auto prepareStatements = [&] {
        int prc = sqlite3_prepare_v2(db, "SELECT key, value FROM settings", -1, &load, nullptr);
        if (prc == SQLITE_OK)
            prc = sqlite3_prepare_v2(db,
                                     "INSERT INTO settings(key, value) VALUES(?1, ?2) "
                                     "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                                     -1, &upsert, nullptr);
        if (prc == SQLITE_OK) prc = sqlite3_prepare_v2(db, "DELETE FROM settings WHERE key = ?1", -1, &erase, nullptr);
        return prc;
    };
    std::string hasTable;
    rc = QueryText(db, "SELECT 'yes' FROM sqlite_schema WHERE name = 'settings'", hasTable);
    if (rc != SQLITE_OK) return fail(rc, ErrorText(db, rc));
    // These fail to prepare when a table named settings exists with another shape.
    // A settings table of another shape is no store of ours: it is moved aside like a damaged file.
    if (hasTable == "yes" && (rc = prepareStatements()) != SQLITE_OK)
        return fail((rc & 0xff) == SQLITE_ERROR ? SQLITE_NOTADB : rc,
                    "table settings has an unexpected shape: " + ErrorText(db, rc));

    // WAL: a commit appends to the log and never rewrites the file in place, so a kill at any moment
    // leaves either the old or the new state.
    std::string mode;
    rc = QueryText(db, "PRAGMA journal_mode=WAL", mode);
    if (rc != SQLITE_OK) return fail(rc, "cannot set journal mode: " + ErrorText(db, rc));
    if (mode != "wal")
        Debug::Log("Settings store " + Quoted(path) + ": WAL journal unavailable here, using '" + mode + "'");
    // NORMAL for the per-frame commits: in WAL mode a commit then survives any crash or kill of the
    // process, and the frame does not wait on the disk. Save switches to FULL for its commit, which syncs
    // the log before returning, so a completed Save survives power loss as well.
    rc = sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, ErrorText(db, rc));

    // A database without our table (another service's tables only) is a fresh store, not a bad one.
    if (hasTable != "yes") {
        rc = sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, value INTEGER NOT NULL)",
                          nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) rc = prepareStatements();
        if (rc != SQLITE_OK) return fail(rc, "cannot create table settings: " + ErrorText(db, rc));
    }

    std::map<std::string, int> loaded;
    bool skipped = false;
    rc = LoadRows(load, loaded, skipped);
    if (rc != SQLITE_DONE) return fail(rc, "cannot read table settings: " + ErrorText(db, rc));
    sqlite3_finalize(load);
    load = nullptr;

    db_ = db;
    upsert_ = upsert;
    erase_ = erase;
    values_ = std::move(loaded);
    fileHasSkippedRows_ = skipped;
    return true;
}

int SettingsStore::LoadRows(sqlite3_stmt* load, std::map<std::string, int>& loaded, bool& skipped) const {
    int rc;
    const std::string where = "Settings store " + Quoted(path_) + ": ";
    while ((rc = sqlite3_step(load)) == SQLITE_ROW) {
        if (sqlite3_column_type(load, 0) == SQLITE_NULL) {
            Debug::Log(where + "a row has no key; skipped");
            skipped = true;
            continue;
        }
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(load, 0));
        std::string key(keyText ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(load, 0)));
        if (sqlite3_column_type(load, 1) != SQLITE_INTEGER) {
            const auto* valueText = reinterpret_cast<const char*>(sqlite3_column_text(load, 1));
            Debug::Log(where + "key \"" + key + "\" holds a non-integer value '" + (valueText ? valueText : "") +
                       "'; skipped");
            skipped = true;
            continue;
        }
        const sqlite3_int64 raw = sqlite3_column_int64(load, 1);
        int value = static_cast<int>(raw);
        if (raw > INT_MAX || raw < INT_MIN) {
            value = raw > INT_MAX ? INT_MAX : INT_MIN;
            Debug::Log(where + "key \"" + key + "\" holds " + std::to_string(raw) + ", outside 32 bits; read as " +
                       std::to_string(value));
        }
        loaded[std::move(key)] = value;
    }
    return rc;
}

void SettingsStore::Close() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(erase_);
    upsert_ = erase_ = nullptr;
    // The last connection to close checkpoints the log into the file and removes it.
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

void SettingsStore::ApplyPendingToValues() {
    if (pendingClear_) values_.clear();
    for (const auto& [key, value] : pending_) {
        if (value)
            values_[key] = *value;
        else
            values_.erase(key);
    }
}

int SettingsStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

void SettingsStore::SetInt(const std::string& key, int value) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        if (it->second == value) return;
        it->second = value;
    } else {
        EntryFor(values_, key)->second = value;
    }
    EntryFor(pending_, key)->second = value;
}

bool SettingsStore::HasKey(const std::string& key) const { return values_.count(key) != 0; }

void SettingsStore::DeleteKey(const std::string& key) {
    auto entry = values_.extract(key);
    if (entry.empty()) return;
    Spares<decltype(values_)>().Keep(std::move(entry));
    EntryFor(pending_, key)->second = std::nullopt;
}

void SettingsStore::DeleteAll() {
    // Closed, the file this will apply to is not known yet, so the clear is always kept.
    if (db_ && values_.empty() && pending_.empty() && !fileHasSkippedRows_) return;
    values_.clear();
    pending_.clear();
    pendingClear_ = true;
}

bool SettingsStore::Commit(Sync sync) {
    if (pending_.empty() && !pendingClear_) return true;
    if (!db_) return false;
    auto failed = [this](const std::string& why) {
        if (!commitFailing_) {
            const std::string line = "Settings store " + Quoted(path_) + ": cannot write (" + why + "); will retry";
            Debug::Log(line);
            std::cerr << "fernhop: " << line << "\n";
        }
        commitFailing_ = true;
        return false;
    };
    if (!sqlite3_get_autocommit(db_)) return failed("another transaction is open on the store's connection");

    // A frame never waits for another writer (it retries next frame); a Save may wait a little.
    sqlite3_busy_timeout(db_, sync == Sync::Full ? 1000 : 0);
    if (sync == Sync::Full) sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    auto restore = [this, sync] {
        if (sync == Sync::Full) sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    };

    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        std::string why = ErrorText(db_, rc);
        restore();
        return failed(why);
    }
    if (pendingClear_) rc = sqlite3_exec(db_, "DELETE FROM settings", nullptr, nullptr, nullptr);
    for (auto it = pending_.begin(); rc == SQLITE_OK && it != pending_.end(); ++it) {
        const auto& [key, value] = *it;
        sqlite3_stmt* stmt = value ? upsert_ : erase_;
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (value) sqlite3_bind_int(stmt, 2, *value);
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        std::string why = ErrorText(db_, rc);
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        restore();
        return failed(why);
    }
    restore();
    if (pendingClear_) fileHasSkippedRows_ = false;
    ClearKeeping(pending_);
    pendingClear_ = false;
    unsynced_ = sync == Sync::Normal;
    commitFailing_ = false;
    return true;
}

bool SettingsStore::Save() {
    if (reopenPending_ && HasUnsavedWrites()) RetryOpen();
    if (Commit(Sync::Full) && db_ && unsynced_) {
        // Earlier frames committed without a sync; a checkpoint syncs the log and the file.
        int logFrames = 0, checkpointed = 0;
        int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &checkpointed);
        if (rc == SQLITE_OK && logFrames == checkpointed) unsynced_ = false;
    }
    return !HasUnsavedWrites();
}

void SettingsStore::EndFrame() {
    if (reopenPending_) {
        if (!HasUnsavedWrites() || ++framesSinceRetry_ < kRetryEveryFrames || !RetryOpen()) return;
    }
    Commit(Sync::Normal);
}

bool SettingsStore::HasUnsavedWrites() const {
    return (reopenPending_ || commitFailing_) && (!pending_.empty() || pendingClear_);
}

std::map<std::string, int> SettingsStore::All() const { return values_; }

const std::string& SettingsStore::Path() const { return path_; }

std::string SettingsStore::DefaultPath(const std::string& overridePath) {
    if (!overridePath.empty()) return overridePath;
    if (const char* env = std::getenv("FERNHOP_STORE"); env && *env) return env;
    // The XDG rules ignore a relative XDG_DATA_HOME.
    std::string dataHome;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        dataHome = xdg;
    else
        dataHome = HomeFolder() + "/.local/share";
    return dataHome + "/fernhop/settings.db";
}

sqlite3* SettingsStore::Db() { return db_; }

}  // namespace fh
