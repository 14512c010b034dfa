#pragma once
#include <map>
#include <optional>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace fh {

/// The game's persistent state: named 32-bit integers in one SQLite file.
/// Reads come from memory; writes are batched and committed in one transaction at Save or EndFrame,
/// so a killed process loses at most the frame in progress and never corrupts the file.
/// Main thread only.
class SettingsStore {
public:
    /// A closed store: reads give defaults, writes stay in memory until the next Open.
    SettingsStore();
    /// Commits pending writes and closes.
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    /// Opens (or creates, with its folders) the store at path, closing any store open before.
    /// A file SQLite calls damaged (not a database, corrupt, failing its check) is moved aside to
    /// "<path>.corrupt-<UTC time>" (with its -wal/-shm), logged once, and a fresh store is opened in its
    /// place. Any other failure (full disk, read-only file or folder, permissions, I/O) leaves the file
    /// untouched: the store plays on with what could be read of it, says so once on stderr and in the log,
    /// and retries opening it for writing while writes wait. Writes not yet committed are carried into the
    /// new store. False when no store could be opened for writing; the store then runs in memory.
    bool Open(const std::string& path);
    /// Why path can never be a store (it names a folder), or empty. Nothing is touched.
    static std::string PathProblem(const std::string& path);

    /// The stored value, or defaultValue while the key has never been written.
    int GetInt(const std::string& key, int defaultValue = 0) const;
    void SetInt(const std::string& key, int value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    /// Makes every write so far durable now, power loss included. False when writes are still waiting
    /// that the file refused (see HasUnsavedWrites).
    bool Save();
    /// True while writes wait that the file has refused (a full disk, a file that cannot be opened for
    /// writing): the player's latest progress is not on disk yet. A store kept in memory on purpose
    /// (no path) never has unsaved writes.
    bool HasUnsavedWrites() const;
    /// Called by the engine at the end of every frame: commits the frame's writes (safe against a crash
    /// or kill of the process; Save adds safety against power loss).
    void EndFrame();

    /// Every key and value, for run reports.
    std::map<std::string, int> All() const;
    /// The path given to the last Open (empty before any).
    const std::string& Path() const;
    /// overridePath if non-empty, else $FERNHOP_STORE if set, else $XDG_DATA_HOME (or ~/.local/share)
    /// + "/fernhop/settings.db".
    static std::string DefaultPath(const std::string& overridePath);
    /// The open connection, for engine services that keep their own tables in the same file, or nullptr.
    /// Valid until the next Open or the store's destruction; do not leave a transaction open across frames.
    sqlite3* Db();

private:
    enum class Sync { Normal, Full };
    /// Writes the pending changes in one transaction; true when nothing is left pending.
    bool Commit(Sync sync);
    /// One attempt at opening path as a store; on failure returns the reason and whether the file is bad.
    bool TryOpen(const std::string& path, std::string& reason, bool& fileIsBad);
    void Close();
    void ApplyPendingToValues();
    /// Loads what can be read of path_ without writing anything, logs why, and arms the retries.
    bool KeepReadableCopy(const std::string& why);
    /// One attempt at opening path_ for writing again; the waiting writes then go in at the next commit.
    bool RetryOpen();
    /// Reads the rows of a prepared "SELECT key, value FROM settings"; the last step's result.
    int LoadRows(sqlite3_stmt* load, std::map<std::string, int>& loaded, bool& skipped) const;

    static constexpr int kRetryEveryFrames = 60;

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;

    std::map<std::string, int> values_;                   // what reads see: the file plus pending writes
    std::map<std::string, std::optional<int>> pending_;   // written since the last commit; nullopt = deleted
    bool pendingClear_ = false;                           // DeleteAll since the last commit
    bool fileHasSkippedRows_ = false;                     // tampered rows not loaded, still in the file
    bool unsynced_ = false;                               // commits made that are not yet synced to disk
    bool commitFailing_ = false;                          // logs a failing commit once, not every frame
    bool reopenPending_ = false;                          // the file could not be opened for writing yet
    int framesSinceRetry_ = 0;                            // frames since the last attempt at reopening
};

}  // namespace fh
