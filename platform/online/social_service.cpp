/*
 * Keeps each board's best score in a SQLite table, with a map in memory for scores that could not
 * be written. ReportScore and Best both reach the database through Table(), which checks each
 * connection's table once and gives null when there is none to use. A report first retries the
 * scores held in memory, then stores its own. Completion callbacks are queued by Later and run by
 * BeginFrame, so callers hear back in a later frame. While the leaderboard screen is open, signing
 * in or reporting a score rebuilds it.
 */
#include "platform/online/social_service.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <set>

#include "platform/core/log.h"
#include "platform/store/prefs.h"

namespace fh {
namespace {

// The primary key on board is what ON CONFLICT(board) in kUpsert relies on; without a unique key
// there, SQLite refuses to prepare that statement.
constexpr const char* kCreate =
    "CREATE TABLE IF NOT EXISTS leaderboard(board TEXT PRIMARY KEY, best INTEGER NOT NULL, updated TEXT NOT NULL)";
// A row that does not hold a whole number cannot be compared, so a new score replaces it.
constexpr const char* kUpsert =
    "INSERT INTO leaderboard(board, best, updated) VALUES(?1, ?2, strftime('%Y-%m-%dT%H:%M:%SZ', 'now')) "
    "ON CONFLICT(board) DO UPDATE SET best = excluded.best, updated = excluded.updated "
    "WHERE typeof(leaderboard.best) <> 'integer' OR excluded.best > leaderboard.best";
// The type is read along with the value because a SQLite INTEGER column can still hold text, which
// sqlite3_column_int64 would silently turn into a number.
constexpr const char* kSelect = "SELECT best, typeof(best) FROM leaderboard WHERE board = ?1";
constexpr const char* kBoards = "SELECT board FROM leaderboard ORDER BY board";

// SQLite gives a null or empty name for a database without a file, so both cases get the fallback
// text. The result serves in log lines and as part of Table()'s cache key.
std::string FileOf(sqlite3* db) {
    const char* f = sqlite3_db_filename(db, "main");
    return f && *f ? f : "in-memory settings database";
}

std::string LocalPlayerName() {
    const char* user = std::getenv("USER");
    return user && *user ? user : "Player";
}

/// One prepared statement, finalised on every path out.
class Statement {
public:
    // A failed prepare leaves stmt_ null, which sqlite3_finalize accepts, so callers only have to
    // test ok() before binding or stepping.
    Statement(sqlite3* db, const char* sql) { ok_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) == SQLITE_OK; }
    ~Statement() { sqlite3_finalize(stmt_); }
    // A copy would finalise the same statement twice.
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool ok() const { return ok_; }
    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
    bool ok_ = false;
};

}  // namespace

// The source is only stored here and is called on each use of Table(), so it may return a
// different connection later.
SocialService::SocialService(BuildSettings settings, DbSource db)
    : settings_(std::move(settings)), db_(db ? std::move(db) : DbSource([] { return Prefs::Store().Db(); })) {}

void SocialService::Later(Callback done, bool ok) {
    if (done) pending_.push_back([done = std::move(done), ok] { done(ok); });
}

void SocialService::BeginFrame() {
    // Callbacks may report again: those answer next frame.
    std::vector<std::function<void()>> due;
    // Swapping first means a callback that queues another one appends to the emptied pending_, not
    // to the vector being walked.
    due.swap(pending_);
    for (auto& fn : due) fn();
}

// The sign-in takes effect at once; only the callback waits for a later frame.
void SocialService::Authenticate(Callback done) {
    player_ = LocalPlayerName();
    signedIn_ = true;
    if (screenOpen_) RefreshScreen();
    Later(std::move(done), true);
}

sqlite3* SocialService::Table() const {
    sqlite3* db = db_();
    if (!db) return nullptr;
    const std::string file = FileOf(db);
    // The verdict, good or bad, is kept for this pair of connection and file, so a table that
    // cannot be used is logged once and not on every call.
    if (db != readyDb_ || file != readyFile_) {
        readyDb_ = db;
        readyFile_ = file;
        readyOk_ = sqlite3_exec(db, kCreate, nullptr, nullptr, nullptr) == SQLITE_OK;
        // A table of that name made by something else may lack our columns.
        if (readyOk_) readyOk_ = Statement(db, kUpsert).ok() && Statement(db, kSelect).ok();
        if (!readyOk_)
            Debug::Log(file + ": table leaderboard cannot be used (" + sqlite3_errmsg(db) +
                       "); scores are kept in memory for this run");
    }
    return readyOk_ ? db : nullptr;
}

// Empty means no row, a failed query or a value that is not an integer; Best treats all three as
// no stored score.
std::optional<std::int64_t> SocialService::StoredBest(sqlite3* db, const std::string& boardId) const {
    Statement q(db, kSelect);
    if (!q.ok()) return std::nullopt;
    sqlite3_bind_text(q.get(), 1, boardId.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(q.get()) != SQLITE_ROW) return std::nullopt;
    const std::string type = reinterpret_cast<const char*>(sqlite3_column_text(q.get(), 1));
    if (type != "integer") {
        // The set's key joins file and board, so each bad row is logged once however often the
        // screen or a caller asks for it.
        if (badRows_.insert(readyFile_ + "\n" + boardId).second) {
            const unsigned char* raw = sqlite3_column_text(q.get(), 0);
            Debug::Log(readyFile_ + ": table leaderboard, board '" + boardId + "': best holds " + type + " '" +
                       (raw ? reinterpret_cast<const char*>(raw) : "") +
                       "', not a whole number; ignored until a new score replaces it");
        }
        return std::nullopt;
    }
    return sqlite3_column_int64(q.get(), 0);
}

// True means the statement ran, not that the score won. With 50 stored, a report of 40 matches no
// update, still ends in SQLITE_DONE and returns true, leaving 50.
bool SocialService::StoreBest(sqlite3* db, const std::string& boardId, std::int64_t score) {
    Statement q(db, kUpsert);
    bool ok = q.ok();
    if (ok) {
        sqlite3_bind_text(q.get(), 1, boardId.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(q.get(), 2, score);
        ok = sqlite3_step(q.get()) == SQLITE_DONE;
    }
    if (!ok)
        Debug::Log(readyFile_ + ": table leaderboard, board '" + boardId + "': score " + std::to_string(score) +
                   " not written (" + sqlite3_errmsg(db) + "); kept in memory for this run");
    return ok;
}

void SocialService::ReportScore(std::int64_t score, const std::string& boardId, Callback done) {
    if (boardId.empty()) {
        Debug::Log("Leaderboard: score " + std::to_string(score) + " reported without a board id; ignored");
        Later(std::move(done), false);
        return;
    }
    // A score reported before signing in is dropped, not held in memory for later.
    if (!signedIn_) {
        Later(std::move(done), false);
        return;
    }
    sqlite3* db = Table();
    // Scores that once missed the table go in as soon as it works again.
    if (db)
        for (auto it = memory_.begin(); it != memory_.end();)
            it = StoreBest(db, it->first, it->second) ? memory_.erase(it) : std::next(it);
    if (!db || !StoreBest(db, boardId, score)) {
        // Memory keeps the highest score for each board: 120 followed by 90 stays 120.
        auto [it, fresh] = memory_.try_emplace(boardId, score);
        if (!fresh) it->second = std::max(it->second, score);
    }
    if (screenOpen_) RefreshScreen();
    Later(std::move(done), true);
}

std::optional<std::int64_t> SocialService::Best(const std::string& boardId) const {
    std::optional<std::int64_t> best;
    if (sqlite3* db = Table()) best = StoredBest(db, boardId);
    // Both places can hold a score for the same board, so the higher wins: 40 in the table and 55
    // in memory give 55.
    if (auto it = memory_.find(boardId); it != memory_.end() && (!best || it->second > *best)) best = it->second;
    return best;
}

void SocialService::ShowLeaderboardUI() {
    screenOpen_ = true;
    RefreshScreen();
}

void SocialService::RefreshScreen() {
    std::vector<std::pair<std::string, std::string>> boards = {{settings_.leaderboardLevelId, "Level reached"},
                                                               {settings_.leaderboardStarId, "Total stars"}};
    // The set sorts the ids and merges a board found both in the table and in memory into one row.
    std::set<std::string> others;
    if (sqlite3* db = Table()) {
        Statement q(db, kBoards);
        while (q.ok() && sqlite3_step(q.get()) == SQLITE_ROW)
            others.insert(reinterpret_cast<const char*>(sqlite3_column_text(q.get(), 0)));
    }
    for (const auto& [board, best] : memory_) others.insert(board);
    for (const std::string& board : others)
        if (board != settings_.leaderboardLevelId && board != settings_.leaderboardStarId) boards.push_back({board, board});

    screen_.player = signedIn_ ? player_ : std::string();
    screen_.boards.clear();
    for (const auto& [board, title] : boards) screen_.boards.push_back({board, title, Best(board)});
}

}  // namespace fh
