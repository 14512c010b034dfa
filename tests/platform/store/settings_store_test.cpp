/*
 * Tests SettingsStore against real SQLite files. The store answers reads from memory, collects
 * writes and commits them at the end of a frame, on Save or on destruction; the tests look at the
 * result through a second connection, through raw bytes and through the number of log lines. Three
 * kinds of trouble are kept apart: a corrupt file is moved aside and replaced, a healthy file that
 * cannot be written is left alone and retried, and a path that cannot hold a store leaves the
 * values in memory.
 */
#include "platform/store/settings_store.h"

#include "tests/platform/store/store_fixture.h"
#include "tests/support/fault_vfs.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <vector>

namespace fh::test {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes exact. A file that cannot be opened reads as no bytes rather than as
// an error.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream closes on return, so the new content is in place before a store opens the path.
void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Repeatable filler: the same size and seed give the same bytes, so a test can rebuild the
// expected content instead of storing it. With seed 'a' (97) the values start 97, 128, 159 and
// wrap at the byte; the shifted term changes the pattern every 128 bytes.
std::string Garbage(size_t size, char seed) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(seed + i * 31 + (i >> 7));
    return bytes;
}

/// Files in dir whose name starts with prefix.
std::vector<fs::path> FilesStartingWith(const fs::path& dir, const std::string& prefix) {
    std::vector<fs::path> found;
    // rfind with position 0 can only match at the very start of the name.
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
    // Sorting puts a moved database ahead of its own "-shm" and "-wal" companions, since its name
    // is a prefix of theirs. The tests rely on this when they take element 0 as the database.
    std::sort(found.begin(), found.end());
    return found;
}

TEST_F(StoreTest, ValuesSurviveReopenIncludingAwkwardKeys) {
    // The quoted key would break a statement built by pasting text together, and the last key
    // holds a nul. Its explicit length of 10 matters: without it the string would end at "nul".
    const std::map<std::string, int> expected = {
        {"Coin", 250},
        {"StarLevel-1", 3},
        {"Level16", 1},
        {"Min", INT_MIN},
        {"Max", INT_MAX},
        {"", 7},
        {"it's \"quoted\"); DROP TABLE settings; --", 42},
        {"W\xc3\xb6rld \xe2\x9c\x93", -5},
        {std::string("nul\0inside", 10), 9},
    };
    {
        SettingsStore store;
        ASSERT_TRUE(store.Open(path_));
        EXPECT_EQ(store.Path(), path_);
        // Overwritten with 250 in the same batch, so the last write to a key has to win.
        store.SetInt("Coin", 1);
        for (const auto& [key, value] : expected) store.SetInt(key, value);
        store.SetInt("Gone", 1);
        store.Save();
        store.DeleteKey("Gone");  // left for the destructor to commit
    }
    {
        SettingsStore store;
        ASSERT_TRUE(store.Open(path_));
        EXPECT_EQ(store.All(), expected);
        EXPECT_FALSE(store.HasKey("Gone"));
        // The order within one batch counts: the clearing must remove the earlier rows yet leave
        // the key set after it.
        store.DeleteAll();
        store.SetInt("AfterClear", 1);
    }
    {
        SettingsStore store;
        ASSERT_TRUE(store.Open(path_));
        EXPECT_EQ(store.All(), (std::map<std::string, int>{{"AfterClear", 1}}));
    }
    // Calling front() is fine on an empty log, because the message is only evaluated when the
    // check fails, and then there is a line.
    EXPECT_TRUE(Debug::Lines().empty()) << Debug::Lines().front().text;
}

TEST_F(StoreTest, DefaultsUntilWrittenAndHasKeyTellsStoredZeroFromAbsent) {
    SettingsStore closed;
    EXPECT_EQ(closed.Db(), nullptr);
    EXPECT_EQ(closed.GetInt("World", 1), 1);
    closed.SetInt("Coin", 12);
    closed.EndFrame();
    closed.Save();
    EXPECT_EQ(closed.GetInt("Coin"), 12) << "a closed store keeps writes in memory";

    SettingsStore store;
    ASSERT_TRUE(store.Open(path_));
    EXPECT_NE(store.Db(), nullptr);
    EXPECT_EQ(store.GetInt("World", 1), 1);
    EXPECT_EQ(store.GetInt("CurrentLevel", 1), 1);
    EXPECT_EQ(store.GetInt("Coin"), 0);
    EXPECT_FALSE(store.HasKey("skipvs"));

    store.SetInt("skipvs", 0);
    EXPECT_TRUE(store.HasKey("skipvs"));
    // A stored zero beats the default of 99; once the key is deleted, the default comes back.
    EXPECT_EQ(store.GetInt("skipvs", 99), 0);
    store.DeleteKey("skipvs");
    EXPECT_FALSE(store.HasKey("skipvs"));
    EXPECT_EQ(store.GetInt("skipvs", 99), 99);
    EXPECT_TRUE(store.All().empty());
}

TEST_F(StoreTest, WritesMadeWhileClosedGoIntoTheStoreOpenedLater) {
    {
        SettingsStore store;
        ASSERT_TRUE(store.Open(path_));
        store.SetInt("Coin", 5);
        store.SetInt("Mute", 1);
    }
    SettingsStore store;
    // Set before Open, so it has to be merged with the file: the pending 9 replaces the stored 5,
    // while Mute, untouched here, is loaded as 1.
    store.SetInt("Coin", 9);
    ASSERT_TRUE(store.Open(path_));
    EXPECT_EQ(store.GetInt("Coin"), 9);
    EXPECT_EQ(store.GetInt("Mute"), 1);
    store.EndFrame();
    RawDb file(path_);
    EXPECT_EQ(file.Value("Coin"), 9);
}

TEST_F(StoreTest, EndFrameCommitsTheFrameAndIdleFramesWriteNothing) {
    SettingsStore store;
    ASSERT_TRUE(store.Open(path_));
    RawDb file(path_);
    // SQLite changes data_version on a connection when another connection has committed. Read
    // through the second connection, it reveals commits made by the store, even one that rewrote
    // the same values.
    auto fileVersion = [&] { return file.Text("PRAGMA data_version").value_or("?"); };

    store.SetInt("Coin", 5);
    store.SetInt("Bullet", 3);
    EXPECT_EQ(file.Value("Coin"), std::nullopt) << "writes wait for the end of the frame";
    store.EndFrame();
    EXPECT_EQ(file.Value("Coin"), 5);
    EXPECT_EQ(file.Value("Bullet"), 3);

    const std::string version = fileVersion();
    store.EndFrame();
    store.SetInt("Coin", 5);  // same value: no change
    store.EndFrame();
    store.Save();
    EXPECT_EQ(fileVersion(), version) << "a frame without changes must not commit";

    store.DeleteKey("Bullet");
    store.EndFrame();
    EXPECT_EQ(file.Value("Bullet"), std::nullopt);
    // Also proves that the probe does notice a commit, without which the equality check above
    // would mean little.
    EXPECT_NE(fileVersion(), version);
}

TEST_F(StoreTest, BlockedCommitKeepsWritesAndRetriesNextFrame) {
    SettingsStore store;
    ASSERT_TRUE(store.Open(path_));
    RawDb other(path_);
    ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);  // another writer holds the lock

    store.SetInt("Coin", 7);
    store.EndFrame();
    // A second failing frame, to show that the retry does not log again.
    store.EndFrame();
    EXPECT_EQ(store.GetInt("Coin"), 7);
    ASSERT_EQ(Debug::Lines().size(), 1u) << "a failing commit is reported once, not every frame";
    EXPECT_NE(Debug::Lines()[0].text.find(path_), std::string::npos) << Debug::Lines()[0].text;

    ASSERT_EQ(other.Exec("COMMIT"), SQLITE_OK);
    // One frame is enough once the lock is gone, because the write was kept and not dropped with
    // the failed commit.
    store.EndFrame();
    EXPECT_EQ(other.Value("Coin"), 7);
}

TEST_F(StoreTest, CreatesFoldersAndRunsInMemoryWhenNoStoreCanExist) {
    const std::string nested = (dir_ / "a" / "b" / "settings.db").string();
    {
        SettingsStore store;
        EXPECT_TRUE(store.Open(nested));
        store.SetInt("Coin", 1);
    }
    EXPECT_EQ(RawDb(nested).Value("Coin"), 1);

    // A plain file cannot be a parent folder whatever rights the user has, so this fails even for
    // root, where a permission-based obstacle would not.
    const fs::path blocker = dir_ / "blocker";
    WriteBytes(blocker, "a plain file where a folder should be");
    const std::string impossible = (blocker / "settings.db").string();
    SettingsStore store;
    EXPECT_FALSE(store.Open(impossible));
    ASSERT_EQ(Debug::Lines().size(), 1u);
    EXPECT_NE(Debug::Lines()[0].text.find(impossible), std::string::npos) << Debug::Lines()[0].text;
    EXPECT_EQ(store.Db(), nullptr);
    store.SetInt("Coin", 4);
    store.EndFrame();
    EXPECT_EQ(store.GetInt("Coin"), 4);
    EXPECT_EQ(ReadBytes(blocker), "a plain file where a folder should be");
}

// One way for a store file to be bad. The make function builds it at the given path, and the test
// then applies the same checks to each case.
struct CorruptCase {
    const char* name;
    std::function<void(const fs::path& path)> make;
    std::vector<std::string> sideFiles;  // suffixes expected to move along with the file
};

TEST_F(StoreTest, CorruptFileIsMovedAsideIntactAndReplacedByAFreshStore) {
    const std::vector<CorruptCase> cases = {
        {"garbage bytes", [](const fs::path& p) { WriteBytes(p, Garbage(5000, 'x')); }, {}},
        {"garbage with -wal and -shm",
         [](const fs::path& p) {
             WriteBytes(p, Garbage(4096, 'a'));
             WriteBytes(p.string() + "-wal", Garbage(900, 'b'));
             WriteBytes(p.string() + "-shm", Garbage(700, 'c'));
         },
         {"-wal", "-shm"}},
        {"damaged pages",
         [](const fs::path& p) {
             {
                 RawDb db(p.string());
                 db.Exec("CREATE TABLE settings(key TEXT PRIMARY KEY, value INTEGER NOT NULL)");
                 db.Exec("BEGIN");
                 // Enough padded rows to spread the table over more than the four 4096-byte pages
                 // asserted below.
                 for (int i = 0; i < 400; ++i)
                     db.Exec("INSERT INTO settings VALUES('StarLevel" + std::to_string(i) + "-padding-padding', " +
                             std::to_string(i) + ")");
                 db.Exec("COMMIT");
             }
             std::string bytes = ReadBytes(p);
             // A failed ASSERT returns from this lambda only; the test itself carries on with the
             // file undamaged.
             ASSERT_GT(bytes.size(), 4u * 4096);
             // Overwrites bytes 12304 to 12687, which lie in the fourth 4096-byte page. The file
             // header in the first page stays intact, so the file still looks like a database and
             // the damage only shows when its pages are read.
             for (size_t i = 3 * 4096 + 16; i < 3 * 4096 + 400; ++i) bytes[i] = '\x7f';
             WriteBytes(p, bytes);
         },
         {}},
        {"settings table of another shape",
         [](const fs::path& p) {
             // A sound SQLite file, but its settings table has other columns. It is treated like a
             // damaged one, including the word "corrupt" in the log.
             RawDb db(p.string());
             db.Exec("CREATE TABLE settings(name TEXT, amount INTEGER)");
             db.Exec("INSERT INTO settings VALUES('Coin', 3)");
         },
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case in an empty folder, so the moved files counted below come from this
        // case alone.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        c.make(path_);
        // Taken before the store opens the path, as this is what the moved copy must match byte
        // for byte.
        const std::string original = ReadBytes(path_);
        std::map<std::string, std::string> originalSide;
        for (const auto& suffix : c.sideFiles) originalSide[suffix] = ReadBytes(path_ + suffix);
        Debug::Clear();

        SettingsStore store;
        ASSERT_TRUE(store.Open(path_));
        ASSERT_EQ(Debug::Lines().size(), 1u);
        const std::string& line = Debug::Lines()[0].text;
        EXPECT_NE(line.find(path_), std::string::npos) << line;
        EXPECT_NE(line.find("corrupt"), std::string::npos) << line;
        EXPECT_EQ(line.find('\n'), std::string::npos) << "one line: " << line;

        const auto aside = FilesStartingWith(dir_, "settings.db.corrupt-");
        // The database plus its companions: three files for the case with -wal and -shm, one for
        // the others.
        ASSERT_EQ(aside.size(), 1 + c.sideFiles.size());
        EXPECT_NE(line.find(aside[0].string()), std::string::npos) << "the line says where the file went: " << line;
        // Comparing inside EXPECT_TRUE keeps thousands of binary bytes out of a failure message,
        // which EXPECT_EQ would print.
        EXPECT_TRUE(ReadBytes(aside[0]) == original) << "the bad file's bytes changed";
        for (const auto& suffix : c.sideFiles)
            EXPECT_TRUE(ReadBytes(aside[0].string() + suffix) == originalSide[suffix]) << suffix << " changed";

        EXPECT_TRUE(store.All().empty());
        EXPECT_EQ(store.GetInt("World", 1), 1);
        store.SetInt("Coin", 11);
        store.Save();
        // Opened while the first store is still alive, so the value can only come from what Save
        // committed. The line count staying at one shows that the replacement file was accepted as
        // healthy.
        SettingsStore reopened;
        ASSERT_TRUE(reopened.Open(path_));
        EXPECT_EQ(reopened.GetInt("Coin"), 11);
        EXPECT_EQ(Debug::Lines().size(), 1u);
    }
}

TEST_F(StoreTest, RepeatedCorruptionKeepsEveryCopy) {
    // Three bad files in quick succession must get three different names. Each round overwrites
    // the fresh store left by the round before.
    for (char seed : {'p', 'q', 'r'}) {
        WriteBytes(path_, Garbage(3000, seed));
        SettingsStore store;
        EXPECT_TRUE(store.Open(path_));
    }
    const auto aside = FilesStartingWith(dir_, "settings.db.corrupt-");
    ASSERT_EQ(aside.size(), 3u) << "moving a second bad file aside must not replace the first";
    // A set merges equal contents, so it matches only if the three copies really differ.
    std::set<std::string> contents;
    for (const auto& p : aside) contents.insert(ReadBytes(p));
    EXPECT_TRUE(contents == (std::set<std::string>{Garbage(3000, 'p'), Garbage(3000, 'q'), Garbage(3000, 'r')}))
        << "each copy keeps its own bytes";
    EXPECT_EQ(Debug::Lines().size(), 3u);
}

// A missing settings table is not corruption: the store adds its own beside the tables already
// there and moves nothing.
TEST_F(StoreTest, DatabaseWithoutSettingsTableIsFreshAndKeepsOtherTables) {
    {
        RawDb db(path_);
        ASSERT_EQ(db.Exec("CREATE TABLE scores(board TEXT, score INTEGER)"), SQLITE_OK);
        ASSERT_EQ(db.Exec("INSERT INTO scores VALUES('stars', 42)"), SQLITE_OK);
    }
    {
        SettingsStore store;
        ASSERT_TRUE(store.Open(path_));
        EXPECT_TRUE(Debug::Lines().empty());
        EXPECT_TRUE(store.All().empty());
        store.SetInt("Coin", 2);
        // Another service works in the same file through the store's connection.
        ASSERT_EQ(sqlite3_exec(store.Db(), "INSERT INTO scores VALUES('coins', 2)", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        store.EndFrame();
    }
    EXPECT_TRUE(FilesStartingWith(dir_, "settings.db.corrupt-").empty());
    RawDb db(path_);
    EXPECT_EQ(db.Text("SELECT group_concat(board || '=' || score) FROM scores"), "stars=42,coins=2");
    EXPECT_EQ(db.Value("Coin"), 2);
}

TEST_F(StoreTest, TamperedValuesAreClampedOrSkippedWithALine) {
    {
        RawDb db(path_);
        // The value column has no type and no NOT NULL, so SQLite keeps text and fractions as
        // given. SQLite also allows NULL in a TEXT primary key, which makes the row without a key
        // possible.
        ASSERT_EQ(db.Exec("CREATE TABLE settings(key TEXT PRIMARY KEY, value)"), SQLITE_OK);
        ASSERT_EQ(db.Exec("INSERT INTO settings VALUES('Big', 1099511627776), ('Small', -1099511627776),"
                          "('Text', 'lots'), ('Real', 2.5), (NULL, 1), ('Fine', 12)"),
                  SQLITE_OK);
    }
    SettingsStore store;
    ASSERT_TRUE(store.Open(path_));
    // The two numbers beyond the range of int, 2 to the power 40 and its negative, are clamped to
    // the nearest limit. The text, the fraction and the row with a NULL key are skipped, and the
    // good row is unaffected.
    EXPECT_EQ(store.All(), (std::map<std::string, int>{{"Big", INT_MAX}, {"Small", INT_MIN}, {"Fine", 12}}));
    // Two clamped rows and three skipped ones, with a line for each.
    ASSERT_EQ(Debug::Lines().size(), 5u);
    for (const auto& line : Debug::Lines()) EXPECT_NE(line.text.find(path_), std::string::npos) << line.text;
    EXPECT_TRUE(FilesStartingWith(dir_, "settings.db.corrupt-").empty()) << "bad values are not a bad file";

    store.DeleteAll();  // also clears the rows that could not be read
    store.EndFrame();
    EXPECT_EQ(RawDb(path_).Text("SELECT count(*) FROM settings"), "0");
}

// Moves on by one character after a match, so overlapping matches count too: "aa" occurs twice in
// "aaa".
size_t CountOf(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST_F(StoreTest, HealthyFileThatCannotBeWrittenIsKeptReadAndSavedOnceWritableAgain) {
    using Fault = FaultVfs::Fault;
    struct Case {
        const char* name;
        Fault fault;
        bool readable;  // whether the values can still be read while the fault lasts
    };
    // The first three faults stop writing only, so stored values still load. The last two stop
    // reading as well, and the store must then fall back to defaults without taking the file for a
    // corrupt one.
    const std::vector<Case> cases = {
        {"disk full", Fault::DiskFull, true},
        {"read-only file", Fault::ReadOnlyFile, true},
        {"read-only folder", Fault::ReadOnlyFolder, true},
        {"permission refused", Fault::NoPermission, false},
        {"failing reads", Fault::IoError, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        {
            // Writes a healthy file before a fault exists; its destructor commits the values.
            SettingsStore store;
            ASSERT_TRUE(store.Open(path_));
            store.SetInt("Coin", 5);
            store.SetInt("StarLevel1", 3);
        }
        const std::string original = ReadBytes(path_);
        Debug::Clear();

        FaultVfs vfs;
        // SQLite settles on a VFS when a connection opens, so the fault has to be in place before
        // Open.
        vfs.Set(c.fault);
        ::testing::internal::CaptureStderr();
        {
            SettingsStore store;
            // The result is not asserted; the values read back below show what the store could
            // load under each fault.
            store.Open(path_);
            EXPECT_EQ(store.GetInt("Coin"), c.readable ? 5 : 0);
            EXPECT_EQ(store.GetInt("StarLevel1"), c.readable ? 3 : 0);
            store.SetInt("Coin", 9);
            // Many failing frames, so that a message repeated at each retry would show up in the
            // stderr count.
            for (int i = 0; i < 200; ++i) store.EndFrame();
            EXPECT_TRUE(store.HasUnsavedWrites());
            EXPECT_FALSE(store.Save());
            EXPECT_EQ(store.GetInt("Coin"), 9);
            vfs.Set(Fault::None);
            // Checked before the next EndFrame, which is free to write now that the fault is
            // lifted.
            EXPECT_TRUE(ReadBytes(path_) == original) << "the file is left exactly as it was";
            EXPECT_TRUE(FilesStartingWith(dir_, "settings.db.corrupt-").empty()) << "a healthy file is not moved aside";

            // After a long run of failures the store need not retry at each frame, but a retry
            // must fall within these 61.
            for (int i = 0; i < 61; ++i) store.EndFrame();  // the next retry succeeds
            EXPECT_FALSE(store.HasUnsavedWrites());
            EXPECT_TRUE(store.Save());
        }
        const std::string err = ::testing::internal::GetCapturedStderr();
        // The capture spans opening, the failing frames, Save, the recovery and the destructor.
        // Counting the path counts the messages about this file across all of them.
        EXPECT_EQ(CountOf(err, path_), 1u) << "said once on stderr: " << err;
        RawDb db(path_);
        EXPECT_EQ(db.Value("Coin"), 9);
        // Where reading failed, the store saw this key as 0. The 3 survives only if the commit
        // writes just the keys that changed and not the whole in-memory map.
        EXPECT_EQ(db.Value("StarLevel1"), 3) << "values not rewritten are kept";
    }
}

TEST_F(StoreTest, FolderGivenAsTheStoreIsRefusedAndLeftAlone) {
    const fs::path folder = dir_ / "saves";
    fs::create_directories(folder);
    WriteBytes(folder / "note.txt", "keep me");
    EXPECT_NE(SettingsStore::PathProblem(folder.string()).find(folder.string()), std::string::npos);
    EXPECT_EQ(SettingsStore::PathProblem(path_), "");
    SettingsStore store;
    EXPECT_FALSE(store.Open(folder.string()));
    store.SetInt("Coin", 1);
    // Unlike the write faults above, where Save returns false because values still wait for a
    // file, nothing is pending here.
    EXPECT_TRUE(store.Save()) << "a store kept in memory on purpose has nothing waiting for the file";
    EXPECT_EQ(ReadBytes(folder / "note.txt"), "keep me");
    EXPECT_TRUE(FilesStartingWith(dir_, "saves.corrupt-").empty());
}

TEST_F(StoreTest, MovedAsideSetKeepsItsLogAndOpensAgain) {
    {
        // A store left by a killed process: its latest value only in the -wal beside it.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
        // Closing the last connection normally copies the log into the database and deletes it.
        // Turning that off leaves the -wal behind, as a killed process would.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA wal_autocheckpoint=0",
                                "CREATE TABLE settings(key TEXT PRIMARY KEY, value INTEGER NOT NULL)",
                                "CREATE TABLE filler(t TEXT)", "BEGIN"})
            ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
        // 300 rows of 200 characters are about 60,000 bytes, or some 15 pages, enough to pass the
        // check for more than 12 pages below.
        for (int i = 0; i < 300; ++i)
            sqlite3_exec(db, "INSERT INTO filler VALUES(printf('%.200c', 'x'))", nullptr, nullptr, nullptr);
        // The order is essential: the checkpoint moves the tables and filler into the main file
        // and empties the log, and only then is Coin inserted, so 77 exists in the log alone.
        ASSERT_EQ(sqlite3_exec(db, "COMMIT; PRAGMA wal_checkpoint(TRUNCATE); INSERT INTO settings VALUES('Coin', 77)",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    ASSERT_TRUE(fs::exists(path_ + "-wal"));
    std::string bytes = ReadBytes(path_);
    ASSERT_GT(bytes.size(), 12u * 4096);
    // Damages bytes 40968 to 41259, inside the eleventh page. That page holds filler rows, so the
    // settings table stays readable in the moved copy.
    for (size_t i = 10 * 4096 + 8; i < 10 * 4096 + 300; ++i) bytes[i] = '\x55';
    WriteBytes(path_, bytes);

    {
        SettingsStore store;
        ASSERT_TRUE(store.Open(path_));
        // The replacement starts fresh; values from the moved set are not carried over.
        EXPECT_EQ(store.GetInt("Coin"), 0);
    }
    const auto aside = FilesStartingWith(dir_, "settings.db.corrupt-");
    // The database and its log are required; a -shm file may come along as a third.
    ASSERT_GE(aside.size(), 2u);
    EXPECT_TRUE(fs::exists(aside[0].string() + "-wal")) << "the log moves with the file";
    // SQLite finds a log by adding "-wal" to the database's name, so 77 is visible only if both
    // files were moved under the same new name.
    RawDb copy(aside[0].string());
    EXPECT_EQ(copy.Value("Coin"), 77) << "the set opens again with the log's values";
}

TEST(StoreDefaultPath, FollowsOverrideThenEnvironment) {
    // An empty optional records that a variable was not set, which differs from being set to
    // nothing when the environment is put back.
    struct Saved {
        const char* name;
        std::optional<std::string> value;
    };
    std::vector<Saved> saved;
    for (const char* name : {"FERNHOP_STORE", "XDG_DATA_HOME", "HOME"}) {
        const char* v = std::getenv(name);
        // Copies the text, because the pointer from getenv may no longer be valid after the setenv
        // calls below.
        saved.push_back({name, v ? std::optional<std::string>(v) : std::nullopt});
    }
    struct Case {
        const char* store;
        const char* xdg;
        std::string override;
        std::string expected;
    };
    // An explicit path wins, then FERNHOP_STORE, then XDG_DATA_HOME, and last the folder under
    // HOME. A relative XDG_DATA_HOME is passed over as if it were unset.
    const std::vector<Case> cases = {
        {"/env/s.db", "/xdg", "/given/s.db", "/given/s.db"},
        {"/env/s.db", "/xdg", "", "/env/s.db"},
        {nullptr, "/xdg", "", "/xdg/fernhop/settings.db"},
        {nullptr, "relative/xdg", "", "/home/hopper/.local/share/fernhop/settings.db"},
        {nullptr, nullptr, "", "/home/hopper/.local/share/fernhop/settings.db"},
    };
    setenv("HOME", "/home/hopper", 1);
    for (const auto& c : cases) {
        // A null entry has to remove the variable, or a value inherited from the machine running
        // the tests would decide the result.
        c.store ? setenv("FERNHOP_STORE", c.store, 1) : unsetenv("FERNHOP_STORE");
        c.xdg ? setenv("XDG_DATA_HOME", c.xdg, 1) : unsetenv("XDG_DATA_HOME");
        EXPECT_EQ(SettingsStore::DefaultPath(c.override), c.expected)
            << "FERNHOP_STORE=" << (c.store ? c.store : "(unset)") << " XDG_DATA_HOME=" << (c.xdg ? c.xdg : "(unset)");
    }
    // Restores the environment for later tests in this process. The checks above are EXPECTs,
    // which do not return early, so a mismatch still gets here.
    for (const auto& s : saved) s.value ? setenv(s.name, s.value->c_str(), 1) : unsetenv(s.name);
}

}  // namespace
}  // namespace fh::test
