/*
 * Runs the ad controller against the ad service in a headless scene and checks the outcome through
 * the service's state and the debug log. Each test changes the build settings first, then calls
 * Home, which starts the services and the controller with them. Time is counted in frames, 60 to a
 * second, so loading, retrying and watching an ad are all waited for by stepping. Ad events reach
 * the log from the frame loop, which is why a step often stands between an action and its check.
 */
#include "services/AdsController.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/log.h"
#include "tests/services/online_fixture.h"

namespace fh::test {
namespace {

// The log lines, byte for byte, written out as UTF-8 bytes so that a retyped character shows.
const std::string kReady =
    "ADS ARE REDY  \xef\xba\x93\xef\xba\xb0\xef\xbb\xab\xef\xba\x8e\xef\xba\x9f \xef\xba\x95\xef\xba\x8e\xef\xbb\xa7\xef\xbb"
    "\xbc\xef\xbb\x8b\xef\xbb\xbb\xef\xba\x8d";
const std::string kErrorPrefix = "ERROR  \xef\xba\x84\xef\xbb\x84\xef\xba\xa7";
const std::string kStarted =
    "VIDEO STARTED \xef\xbb\xae\xef\xbb\xb3\xef\xba\xaa\xef\xbb\xb4\xef\xbb\x94\xef\xbb\x9f\xef\xba\x8d \xef\xba\x83\xef"
    "\xba\xaa\xef\xba\x91 ";
const std::string kRewarded =
    "PLAYER SHOULD BE REWARDED \xef\xba\x90\xef\xbb\x8b\xef\xbb\xbc\xef\xbb\x9f\xef\xba\x8d \xef\xba\x84\xef\xbb\x93\xef"
    "\xba\x8e\xef\xbb\x9c\xef\xbb\xb3 \xef\xbb\xa5\xef\xba\x83 \xef\xba\x90\xef\xba\xa0\xef\xbb\xb3";

// Counts whole-line matches; a line with anything added before or after the text is not counted.
int Count(const std::string& line) {
    int n = 0;
    for (const auto& l : Debug::Lines()) n += l.text == line;
    return n;
}

class AdsControllerTest : public OnlineTest {
protected:
    /// The home screen's controller, started (the service initialised and listening).
    AdsController* Home() {
        // The services must exist before the controller's first frame, since that Step is where it
        // starts and begins listening. Settings changed after this point may come too late.
        StartServices();
        auto* c = MakeWith<AdsController>("Ads");
        Step();
        return c;
    }
    // Waits for the rewarded placement alone. The fixture's 2 second load takes about 120 frames,
    // so 200 leaves room, and a result above 200 means it never loaded.
    void StepUntilLoaded() {
        ASSERT_LE(StepUntil([&] { return ads->IsReady(AdsController::rewardedVedio); }, 200), 200);
    }
};

TEST_F(AdsControllerTest, StartsTheServiceWithTheBuildsGameIdAndLogsReadiness) {
    settings.adGameId = "7654321";
    AdsController* c = Home();
    EXPECT_EQ(AdsController::Instance, c);
    EXPECT_EQ(c->gameId, "7654321");
    EXPECT_TRUE(ads->IsInitialized());
    EXPECT_TRUE(ads->HasListener(c));
    StepUntilLoaded();
    EXPECT_EQ(Count(kReady), 3) << "one line per placement";
}

TEST_F(AdsControllerTest, ServiceErrorsAreLoggedAfterTheErrorPrefix) {
    settings.adsOffline = true;
    Home();
    Step();
    EXPECT_TRUE(Debug::Contains(kErrorPrefix + "Ad service: offline, no ad will load"));
}

TEST_F(AdsControllerTest, RewardedVideoLogsTheRewardOnlyWhenWatchedToTheEnd) {
    struct Case {
        const char* what;
        bool skip;
        int rewardLines;
    };
    // The same path runs twice: watched to the end it must give one reward line, closed early
    // none.
    for (const Case& c : {Case{"watched", false, 1}, Case{"skipped", true, 0}}) {
        SCOPED_TRACE(c.what);
        // Clears the log and the engine, so the counts below start from zero in each case. The
        // settings store survives, so the coins are set again after it.
        Restart();
        Home();
        StepUntilLoaded();
        Prefs::SetInt("Coin", 40);

        AdsController::Instance->ShowRewardedAd();
        ASSERT_TRUE(ads->IsShowingFullScreen());
        EXPECT_EQ(Count(kStarted), 0) << "events wait for the frame loop";
        Step();
        EXPECT_EQ(Count(kStarted), 1);
        if (c.skip) {
            // One second of frames passes before the ad is closed, and Close must then succeed.
            Step(60);
            EXPECT_TRUE(ads->Close());
        }
        StepUntil([&] { return !ads->IsShowingFullScreen(); }, 400);
        // One more frame lets the event for the ad's end reach the log before the reward lines are
        // counted.
        Step();
        EXPECT_EQ(Count(kRewarded), c.rewardLines);
        EXPECT_EQ(Prefs::GetInt("Coin", 0), 40) << "the reward is only a log line";
    }
}

TEST_F(AdsControllerTest, RewardedAdNotReadyIsLogged) {
    for (bool offline : {false, true}) {
        SCOPED_TRACE(offline ? "offline" : "still loading");
        Restart();
        settings.adsOffline = offline;
        Home();
        // One frame is far short of the 2 second load. Offline gets 300 frames, 5 seconds, to show
        // that waiting longer does not help.
        Step(offline ? 300 : 1);
        AdsController::Instance->ShowRewardedAd();
        EXPECT_TRUE(Debug::Contains("Rewarded ad is not ready"));
        EXPECT_FALSE(ads->IsShowingFullScreen());
    }
}

TEST_F(AdsControllerTest, InterstitialShowsOnlyWhenReady) {
    Home();
    // Taken after Home, so lines logged at the start do not count against the silent skip.
    const std::size_t before = Debug::Lines().size();
    AdsController::Instance->ShowInterstitial();
    Step();
    EXPECT_FALSE(ads->IsShowingFullScreen());
    EXPECT_EQ(Debug::Lines().size(), before) << "a missing interstitial is skipped silently";
    StepUntilLoaded();
    AdsController::Instance->ShowInterstitial();
    ASSERT_TRUE(ads->IsShowingFullScreen());
    EXPECT_EQ(ads->FullScreen()->kind, AdKind::Interstitial);
}

TEST_F(AdsControllerTest, BannerAskedForEarlyShowsAtTheBottomAboutASecondAfterItLoads) {
    settings.adLoadSeconds = 2.5;
    AdsController* c = Home();
    c->showBnner();
    c->showBnner();  // two chains, as when the update notice's button follows the home screen's start
    // Loading takes 2.5 seconds, about 150 frames. The lower bound of 140 below leaves some slack
    // for frames already stepped.
    const int readyAt = StepUntil([&] { return ads->IsReady(AdsController::bannerI); }, 400);
    EXPECT_FALSE(ads->Banner().visible) << "not before it has loaded";
    const int shownAfter = StepUntil([&] { return ads->Banner().visible; }, 120);
    EXPECT_GE(readyAt, 140);
    EXPECT_LE(shownAfter, 61) << "the retry comes once a second";
    EXPECT_EQ(ads->Banner().position, BannerPosition::BottomCenter);
    EXPECT_EQ(ads->Banner().placementId, "Banner_Android");

    c->HideBanner();
    EXPECT_FALSE(ads->Banner().visible);
    EXPECT_TRUE(ads->IsReady(AdsController::bannerI)) << "hidden, not destroyed";
    // Three seconds cover several retry periods, so a chain still running would bring the hidden
    // banner back.
    Step(180);
    EXPECT_FALSE(ads->Banner().visible) << "each retry chain ends with its one show";

    c->showBnner();
    EXPECT_TRUE(ads->Banner().visible) << "a loaded banner shows at once";
}

TEST_F(AdsControllerTest, AsksForThePlacementsTheBuildSettingsName) {
    settings.interstitialPlacement = "Interstitial_iOS";
    settings.rewardedPlacement = "Rewarded_iOS";
    settings.bannerPlacement = "Banner_iOS";
    settings.adLoadSeconds = 0.5;
    AdsController* c = Home();
    c->showBnner();
    // The early request relies on the one second retry: loading ends after about 30 frames and the
    // banner follows well within 200.
    ASSERT_LE(StepUntil([&] { return ads->Banner().visible; }, 200), 200) << "the banner retried for ever";
    EXPECT_EQ(ads->Banner().placementId, "Banner_iOS");
    c->ShowInterstitial();
    ASSERT_TRUE(ads->FullScreen().has_value());
    EXPECT_EQ(ads->FullScreen()->placementId, "Interstitial_iOS");
}

TEST_F(AdsControllerTest, RetriesStandStillWhileTheGameIsPaused) {
    settings.adLoadSeconds = 0.5;
    AdsController* c = Home();
    c->showBnner();
    Time::SetTimeScale(0.f);
    // Ads load in real time, so the 0.5 second load is over long before these 180 frames end. What
    // holds the banner back is the retry, which gets no scaled time.
    Step(180);
    EXPECT_FALSE(ads->Banner().visible) << "the retry waits in scaled game time";
    Time::SetTimeScale(1.f);
    EXPECT_LE(StepUntil([&] { return ads->Banner().visible; }, 120), 61);
}

TEST_F(AdsControllerTest, InstanceKeepsWorkingAfterTheHomeScreenIsGone) {
    Home();
    StepUntilLoaded();
    // Destroys the home screen's objects, yet Instance must stay usable and keep listening for the
    // events of the ad shown next.
    engine->ClearScene();  // into a level
    ASSERT_NE(AdsController::Instance, nullptr);
    AdsController::Instance->ShowRewardedAd();
    ASSERT_TRUE(ads->IsShowingFullScreen());
    StepUntil([&] { return !ads->IsShowingFullScreen(); }, 400);
    Step();
    EXPECT_EQ(Count(kStarted), 1);
    EXPECT_EQ(Count(kRewarded), 1) << "events are still logged in a level";
    AdsController::Instance->HideBanner();

    // Back to the home screen: its new controller takes over, and each event is logged once.
    engine->ClearScene();
    auto* again = MakeWith<AdsController>("Ads");
    EXPECT_EQ(AdsController::Instance, again);
    Step();
    // Drops the readiness lines logged so far. The rewarded video was used up above and loads
    // again, while the other two placements were never shown and stay ready, hence one new line.
    Debug::Clear();
    StepUntilLoaded();
    EXPECT_EQ(Count(kReady), 1) << "only the reloaded video reports, once";
}

}  // namespace
}  // namespace fh::test
