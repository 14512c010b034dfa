#pragma once
// What another connection reads from a settings file: what a save has made durable, not only kept in memory.
#include <sqlite3.h>

#include <optional>
#include <string>

namespace fh::test {

/// The number in the first column of the first row `sql` gives with ?1 bound to key, read from the settings file
/// at dbPath; empty without a row (or without the file).
inline std::optional<long long> FileNumber(const std::string& dbPath, const char* sql, const std::string& key) {
    sqlite3* db = nullptr;
    std::optional<long long> out;
    if (sqlite3_open_v2(dbPath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* q = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &q, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(q, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(q) == SQLITE_ROW) out = sqlite3_column_int64(q, 0);
        }
        sqlite3_finalize(q);
    }
    sqlite3_close(db);
    return out;
}

/// The board's best in the settings file at dbPath.
inline std::optional<long long> FileBest(const std::string& dbPath, const std::string& board) {
    return FileNumber(dbPath, "SELECT best FROM leaderboard WHERE board = ?1", board);
}

}  // namespace fh::test
