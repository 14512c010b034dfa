/*
 * Checks that the leaderboard controller probes a URL when created, signs in if the probe succeeds
 * and submits the stored level and stars. A local HTTP server plays the probe's target, and its
 * request counts show how often it was asked. Results are read twice over: from the social service
 * in memory and, through FileBest, from the settings file. CreateWithProbe returns after the probe
 * has ended, so tests can look at the outcome directly.
 */
#include "services/LeaderboardController.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/platform/net/test_http_server.h"
#include "tests/services/online_fixture.h"

namespace fh::test {
namespace {

const std::string kLevelBoard = "CgkIlevel000000001";
const std::string kStarBoard = "CgkIstars000000002";

class LeaderboardControllerTest : public OnlineTest {
protected:
    // The board ids must be in the settings before StartServices builds the social service from
    // them.
    LeaderboardControllerTest() {
        settings.leaderboardLevelId = kLevelBoard;
        settings.leaderboardStarId = kStarBoard;
    }
    /// Creates the controller with the probe at url and waits until the probe has ended and every
    /// callback it led to has run.
    LeaderboardController* CreateWithProbe(const std::string& url) {
        settings.probeUrl = url;
        StartServices();
        auto* c = MakeWith<LeaderboardController>("Leaderboards");
        // Checked before any Step, so the request must already be running when MakeWith returns.
        EXPECT_EQ(ActiveWebRequests(), 1) << "the probe starts when the controller is created";
        EXPECT_TRUE(StepUntilNetwork([] { return ActiveWebRequests() == 0; })) << "the probe never ended";
        Step(3);
        return c;
    }

    // Made anew for each test, so request counts start at zero, but they add up over the cases
    // inside one test.
    TestHttpServer server;
};

TEST_F(LeaderboardControllerTest, OnlineProbeSignsInAndSubmitsBothStoredScores) {
    struct Case {
        const char* what;
        std::optional<int> level, stars;
        long long wantLevel, wantStars;
    };
    const Case cases[] = {
        {"stored", 7, 12, 7, 12},
        {"fresh install", std::nullopt, std::nullopt, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        // Restart keeps the store, so both the stored values and the saved bests are wiped.
        // Otherwise the first case's 7 and 12 would outlive it and hide the 1 and 0 expected of a
        // fresh install.
        store->DeleteAll();
        sqlite3_exec(store->Db(), "DROP TABLE IF EXISTS leaderboard", nullptr, nullptr, nullptr);
        if (c.level) Prefs::SetInt("CurrentLevel", *c.level);
        if (c.stars) Prefs::SetInt("StarsAchievement", *c.stars);

        const int probesBefore = server.Requests("/hello");
        LeaderboardController* lb = CreateWithProbe(server.Url("/hello"));
        EXPECT_EQ(LeaderboardController::Instance(), lb);
        EXPECT_EQ(server.Requests("/hello"), probesBefore + 1);
        EXPECT_TRUE(social->IsAuthenticated());
        EXPECT_EQ(FileBest(kLevelBoard), c.wantLevel);
        EXPECT_EQ(FileBest(kStarBoard), c.wantStars);
    }
    EXPECT_EQ(server.TotalRequests(), 2) << "one probe per creation, no retry";
}

TEST_F(LeaderboardControllerTest, AProbeThatEndsInAnErrorMeansOffline) {
    struct Case {
        const char* what;
        std::string url;
    };
    const Case cases[] = {
        {"error page with a body", server.Url("/missing")},
        {"nothing listening", "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/"},
        {"silent server past the time limit", server.Url("/silent")},
    };
    // Shortens the fixture's limits of 2 and 3 seconds so that the silent server case ends
    // quickly.
    settings.webLimits.connectTimeoutMs = 300;
    settings.webLimits.totalTimeoutMs = 300;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        // With a level stored, a wrong sign-in would leave a best of 4 to be found below.
        Prefs::SetInt("CurrentLevel", 4);
        CreateWithProbe(c.url);
        EXPECT_FALSE(social->IsAuthenticated());
        EXPECT_FALSE(social->Best(kLevelBoard));
        EXPECT_FALSE(FileBest(kLevelBoard));
    }
    // Proves that the first case failed on the response itself and not on a lost connection.
    EXPECT_EQ(server.Requests("/missing"), 1) << "the error page did arrive";
}

TEST_F(LeaderboardControllerTest, SubmitLevelReportsTheStoredLevelNotItsArgument) {
    Prefs::SetInt("CurrentLevel", 3);
    LeaderboardController* lb = CreateWithProbe(server.Url("/hello"));
    ASSERT_EQ(social->Best(kLevelBoard), 3);
    // The stored level is still 3, so 40 must have no effect. Below, 9 is stored and 7 passed, and
    // the board must show 9.
    lb->submitLevel(40);
    EXPECT_EQ(social->Best(kLevelBoard), 3);
    Prefs::SetInt("CurrentLevel", 9);
    lb->submitLevel(7);
    EXPECT_EQ(social->Best(kLevelBoard), 9);
    EXPECT_EQ(FileBest(kLevelBoard), 9);
}

TEST_F(LeaderboardControllerTest, SubmitStarReportsItsArgumentAndKeepsTheBest) {
    LeaderboardController* lb = CreateWithProbe(server.Url("/hello"));
    lb->submitStar(5);
    lb->submitStar(2);
    EXPECT_EQ(social->Best(kStarBoard), 5);
    // Nothing was stored for the level, so the board still holds the 1 submitted at sign-in.
    EXPECT_EQ(social->Best(kLevelBoard), 1) << "the other board is untouched";
}

TEST_F(LeaderboardControllerTest, LeaderboardScreenOpensAfterSubmittingBothScores) {
    LeaderboardController* lb = CreateWithProbe(server.Url("/hello"));
    // Stored after the sign-in has already submitted 1 and 0, so the 6 and 20 on the screen can
    // come only from a new submission when it opens.
    Prefs::SetInt("StarsAchievement", 20);
    Prefs::SetInt("CurrentLevel", 6);
    lb->showLeaderBoardsUI();
    ASSERT_TRUE(social->IsLeaderboardUIOpen());
    const auto& boards = social->Screen().boards;
    ASSERT_GE(boards.size(), 2u);
    EXPECT_EQ(boards[0].boardId, kLevelBoard);
    EXPECT_EQ(boards[0].best, 6);
    EXPECT_EQ(boards[1].boardId, kStarBoard);
    EXPECT_EQ(boards[1].best, 20);
}

TEST_F(LeaderboardControllerTest, SubmissionsStillWorkAfterTheControllersSceneIsGone) {
    CreateWithProbe(server.Url("/hello"));
    engine->ClearScene();  // into a level
    ASSERT_NE(LeaderboardController::Instance(), nullptr);
    LeaderboardController::Instance()->submitStar(30);
    Prefs::SetInt("CurrentLevel", 12);
    // The argument 0 is ignored again: the board must get the stored 12.
    LeaderboardController::Instance()->submitLevel(0);
    EXPECT_EQ(FileBest(kStarBoard), 30);
    EXPECT_EQ(FileBest(kLevelBoard), 12);
}

}  // namespace
}  // namespace fh::test
