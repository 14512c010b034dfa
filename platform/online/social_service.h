#pragma once
// Our own leaderboard service: a local player signs in, each board keeps its best score in the table
// leaderboard(board, best, updated) of the settings database, and a leaderboard screen lists the boards.
// Completion callbacks run on the main thread at the start of a later frame, never inside the call.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/net/build_settings.h"

struct sqlite3;

namespace fh {

struct LeaderboardRow {
    std::string boardId;
    std::string title;                  ///< "Level reached", "Total stars", or the id for other boards
    std::optional<std::int64_t> best;   ///< empty while the board has no score
};

/// What the leaderboard screen shows while it is open.
struct LeaderboardScreen {
    std::string player;                 ///< empty when nobody has signed in
    std::vector<LeaderboardRow> boards; ///< the game's two boards first, then any other board with a score
};

class SocialService : public EngineSystem {
public:
    using Callback = std::function<void(bool)>;
    /// The database holding the table; may return null (scores then live in memory for this run).
    using DbSource = std::function<sqlite3*()>;

    /// An empty source means the settings store's open connection (Prefs::Store().Db()).
    explicit SocialService(BuildSettings settings = {}, DbSource db = {});

    /// Signs in the local player, named after $USER (or "Player"); the callback hears true.
    void Authenticate(Callback done);
    bool IsAuthenticated() const { return signedIn_; }
    const std::string& PlayerName() const { return player_; }

    /// Keeps score as the board's best when it beats the stored one. The callback hears true when the
    /// score was accepted (signed in, a board id given), whether or not it beat the best.
    void ReportScore(std::int64_t score, const std::string& boardId, Callback done);
    /// The board's best, or empty when it has none.
    std::optional<std::int64_t> Best(const std::string& boardId) const;

    /// Opens the leaderboard screen (kept up to date while open).
    void ShowLeaderboardUI();
    void CloseLeaderboardUI() { screenOpen_ = false; }
    bool IsLeaderboardUIOpen() const { return screenOpen_; }
    const LeaderboardScreen& Screen() const { return screen_; }

    /// Runs the completion callbacks queued before this frame.
    void BeginFrame() override;

    const BuildSettings& Settings() const { return settings_; }

private:
    /// The database with the table ready, or null (no database, or the table cannot be used).
    sqlite3* Table() const;
    std::optional<std::int64_t> StoredBest(sqlite3* db, const std::string& boardId) const;
    bool StoreBest(sqlite3* db, const std::string& boardId, std::int64_t score);
    void Later(Callback done, bool ok);
    void RefreshScreen();

    BuildSettings settings_;
    DbSource db_;
    bool signedIn_ = false;
    std::string player_;
    std::map<std::string, std::int64_t> memory_;  // bests that could not reach the table
    mutable sqlite3* readyDb_ = nullptr;          // the connection whose table has been checked
    mutable std::string readyFile_;               // and its file, so a reopened store is checked again
    mutable bool readyOk_ = false;
    mutable std::set<std::string> badRows_;       // unreadable rows already logged
    std::vector<std::function<void()>> pending_;
    bool screenOpen_ = false;
    LeaderboardScreen screen_;
};

}  // namespace fh
