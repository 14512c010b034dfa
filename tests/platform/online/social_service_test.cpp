/*
 * Tests a leaderboard service first with an engine and a settings database on a scratch file, then
 * alone with a database handle that starts out null. Scores enter through ReportScore and are
 * checked through Best, through the leaderboard screen, and through a second read of the file,
 * which shows whether a value was written or only remembered. Scores count only after
 * Authenticate, and answers to callbacks come with the next engine frame, so a test that looks at
 * an answer must run a frame first.
 */
#include "platform/online/social_service.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

#include "platform/core/log.h"
#include "platform/store/prefs.h"
#include "tests/support/settings_file.h"

namespace fh {
namespace {

const std::string kLevel = BuildSettings{}.leaderboardLevelId;
const std::string kStar = BuildSettings{}.leaderboardStarId;

/// An engine with the settings store open on a scratch file and the leaderboard service using it.
class SocialTest : public ::testing::Test {
protected:
    // The test name and process id give each test its own directory, so runs side by side do not
    // share a database. The log is cleared before the engine exists, which lets a test treat the
    // first log line as its own. The store must be open before the systems that use it are added.
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() /
              ("fh_social_" + std::string(info->name()) + "_" + std::to_string(getpid()));
        std::filesystem::remove_all(dir);
        Debug::Clear();
        engine = std::make_unique<Engine>();
        store = std::make_shared<SettingsStore>();
        ASSERT_TRUE(store->Open((dir / "settings.db").string()));
        engine->AddSystem(std::make_shared<PrefsSystem>(store));
        social = std::make_shared<SocialService>();
        engine->AddSystem(social);
    }
    // The engine goes before the store its systems use, and the files go last.
    void TearDown() override {
        engine.reset();
        store.reset();
        std::filesystem::remove_all(dir);
    }
    // An empty callback is allowed here. The frame delivers what the sign-in queued, so later
    // frames carry only the test's own answers.
    void SignIn() {
        social->Authenticate({});
        engine->Frame(1.0 / 60);
    }
    /// What another connection reads from the file: the board's best, or empty when it has no row.
    std::optional<long long> FileBest(const std::string& board) {
        return test::FileBest((dir / "settings.db").string(), board);
    }

    std::filesystem::path dir;
    std::unique_ptr<Engine> engine;
    std::shared_ptr<SettingsStore> store;
    std::shared_ptr<SocialService> social;
};

TEST_F(SocialTest, CallbacksArriveInTheNextFrameNotInsideTheCall) {
    std::vector<std::string> heard;
    social->Authenticate([&](bool ok) { heard.push_back(ok ? "signed in" : "refused"); });
    social->ReportScore(3, kLevel, [&](bool ok) { heard.push_back(ok ? "kept" : "refused"); });
    EXPECT_TRUE(heard.empty());
    // The state changes inside the call and only the answer waits. That is why the score reported
    // before any frame is already accepted.
    EXPECT_TRUE(social->IsAuthenticated());
    engine->Frame(1.0 / 60);
    EXPECT_EQ(heard, (std::vector<std::string>{"signed in", "kept"}));
    engine->Frame(1.0 / 60);
    EXPECT_EQ(heard.size(), 2u) << "each callback runs once";
}

TEST_F(SocialTest, PlayerIsNamedAfterTheUserOrPlayer) {
    const char* saved = std::getenv("USER");
    // Copied, because the pointer from getenv may no longer hold the old value once setenv has
    // run.
    const std::string keep = saved ? saved : "";
    setenv("USER", "fern", 1);
    social->Authenticate({});
    EXPECT_EQ(social->PlayerName(), "fern");
    unsetenv("USER");
    social->Authenticate({});
    EXPECT_EQ(social->PlayerName(), "Player");
    // If USER was not set at the start, the unsetenv above has already put things back.
    if (saved) setenv("USER", keep.c_str(), 1);
}

TEST_F(SocialTest, ScoresBeforeSignInAreRefusedAndNotKept) {
    // Starts as true so that a callback that never runs fails the test as well.
    bool answer = true;
    social->ReportScore(9, kLevel, [&](bool ok) { answer = ok; });
    engine->Frame(1.0 / 60);
    EXPECT_FALSE(answer);
    EXPECT_FALSE(social->Best(kLevel));
    EXPECT_FALSE(FileBest(kLevel));
}

TEST_F(SocialTest, EachBoardKeepsItsOwnBestInTheSettingsFile) {
    SignIn();
    struct Report {
        const std::string& board;
        long long score;
    };
    // Level gets 5, 3, 5, 6 and must end at 6; stars get 2, 40, -1 and must end at 40. Lower and
    // equal scores, mixed between the boards, must leave the best alone.
    const Report reports[] = {{kLevel, 5}, {kStar, 2}, {kLevel, 3}, {kStar, 40}, {kLevel, 5}, {kLevel, 6}, {kStar, -1}};
    for (const Report& r : reports) social->ReportScore(r.score, r.board, {});
    EXPECT_EQ(social->Best(kLevel), 6);
    EXPECT_EQ(social->Best(kStar), 40);
    EXPECT_EQ(FileBest(kLevel), 6) << "written through, not only in memory";
    EXPECT_EQ(FileBest(kStar), 40);
    // A board nobody reported to has no best at all, which is different from a best of 0.
    EXPECT_FALSE(social->Best("other"));

    // A new run of the game reads what the last one kept.
    auto again = std::make_shared<SocialService>();
    // This service is neither signed in nor added to the engine, so reading a best needs neither.
    EXPECT_EQ(again->Best(kLevel), 6);
}

TEST_F(SocialTest, ScoresOutOfIntRangeKeepAll64Bits) {
    SignIn();
    // This is 1099511627783. Cut to 32 bits it would read 7, and a float would drop the 7.
    const std::int64_t big = (std::int64_t{1} << 40) + 7;
    social->ReportScore(big, kStar, {});
    EXPECT_EQ(social->Best(kStar), big);
    EXPECT_EQ(FileBest(kStar), big);
}

TEST_F(SocialTest, AReportWithoutABoardIsRefusedWithALogLine) {
    SignIn();
    bool answer = true;
    social->ReportScore(4, "", [&](bool ok) { answer = ok; });
    engine->Frame(1.0 / 60);
    EXPECT_FALSE(answer);
    EXPECT_TRUE(Debug::Contains("Leaderboard: score 4 reported without a board id; ignored"));
}

TEST_F(SocialTest, AnUnreadableRowIsLoggedWithItsFileAndReplacedByTheNextScore) {
    SignIn();
    social->ReportScore(1, kLevel, {});
    // SQLite keeps text that is no number as text even in an integer column, so the row now holds
    // a value that cannot be read as a score.
    ASSERT_EQ(sqlite3_exec(store->Db(), ("UPDATE leaderboard SET best = 'lots' WHERE board = '" + kLevel + "'").c_str(),
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    EXPECT_FALSE(social->Best(kLevel));
    // The second read is there to show that the message is not repeated.
    social->Best(kLevel);
    std::vector<std::string> about;
    for (const auto& l : Debug::Lines())
        if (l.text.find("'lots'") != std::string::npos) about.push_back(l.text);
    ASSERT_EQ(about.size(), 1u) << "logged once";
    EXPECT_NE(about[0].find((dir / "settings.db").string()), std::string::npos) << about[0];
    EXPECT_NE(about[0].find("board '" + kLevel + "'"), std::string::npos) << about[0];

    // An unreadable row counts as no best, so the next score overwrites it.
    social->ReportScore(2, kLevel, {});
    EXPECT_EQ(FileBest(kLevel), 2);
}

TEST_F(SocialTest, AForeignTableOfTheSameNameLosesNoScore) {
    // Made before the first report, so the service meets a table without its board and best
    // columns.
    ASSERT_EQ(sqlite3_exec(store->Db(), "CREATE TABLE leaderboard(name TEXT)", nullptr, nullptr, nullptr), SQLITE_OK);
    SignIn();
    social->ReportScore(8, kLevel, {});
    social->ReportScore(5, kLevel, {});
    EXPECT_EQ(social->Best(kLevel), 8) << "kept in memory";
    ASSERT_FALSE(Debug::Lines().empty());
    EXPECT_NE(Debug::Lines()[0].text.find("table leaderboard cannot be used"), std::string::npos);
    EXPECT_NE(Debug::Lines()[0].text.find("settings.db"), std::string::npos);
}

TEST(SocialNoDatabase, ScoresLiveInMemoryAndGoInOnceATableWorks) {
    sqlite3* db = nullptr;
    // The lambda holds db by reference: the service gets null now and the open handle later, with
    // no further call to tell it.
    SocialService social({}, [&] { return db; });
    social.Authenticate({});
    social.ReportScore(4, kLevel, {});
    social.ReportScore(2, kLevel, {});
    EXPECT_EQ(social.Best(kLevel), 4);

    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    // No level score is reported after the database opens, so the 4 in the result can only come
    // from memory, written along with this star score.
    social.ReportScore(1, kStar, {});
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(db, "SELECT board, best FROM leaderboard ORDER BY board", -1, &q, nullptr);
    std::vector<std::pair<std::string, long long>> rows;
    while (sqlite3_step(q) == SQLITE_ROW)
        rows.push_back({reinterpret_cast<const char*>(sqlite3_column_text(q, 0)), sqlite3_column_int64(q, 1)});
    sqlite3_finalize(q);
    sqlite3_close(db);
    EXPECT_EQ(rows, (std::vector<std::pair<std::string, long long>>{{kLevel, 4}, {kStar, 1}}));
}

TEST_F(SocialTest, LeaderboardScreenListsTheBoardsWithThePlayersBest) {
    social->ShowLeaderboardUI();
    ASSERT_TRUE(social->IsLeaderboardUIOpen());
    EXPECT_EQ(social->Screen().player, "") << "nobody signed in yet";
    ASSERT_EQ(social->Screen().boards.size(), 2u);
    // Both configured boards are listed before they have a score, with an empty best.
    EXPECT_FALSE(social->Screen().boards[0].best);

    SignIn();
    social->ReportScore(12, kStar, {});
    social->ReportScore(3, kLevel, {});
    // A board outside the build settings is added after the configured ones.
    social->ReportScore(99, "CgkIq7fy3vAXEAIQAw", {});
    // The screen was not opened again after the sign-in and the reports, so an open screen has to
    // pick up both by itself.
    const LeaderboardScreen& screen = social->Screen();
    EXPECT_EQ(screen.player, social->PlayerName());
    ASSERT_EQ(screen.boards.size(), 3u);
    EXPECT_EQ(screen.boards[0].title, "Level reached");
    EXPECT_EQ(screen.boards[0].best, 3);
    EXPECT_EQ(screen.boards[1].title, "Total stars");
    EXPECT_EQ(screen.boards[1].best, 12);
    EXPECT_EQ(screen.boards[2].boardId, "CgkIq7fy3vAXEAIQAw");
    EXPECT_EQ(screen.boards[2].best, 99);
    social->CloseLeaderboardUI();
    EXPECT_FALSE(social->IsLeaderboardUIOpen());
}

}  // namespace
}  // namespace fh
