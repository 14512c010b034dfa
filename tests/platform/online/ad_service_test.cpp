#include "platform/online/ad_service.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace fh {
namespace {

/// Writes every event as one line: "ready Rewarded_Android", "finished Rewarded_Android Skipped" ...
class Recorder : public AdListener {
public:
    void OnAdReady(const std::string& p) override { lines.push_back("ready " + p); }
    void OnAdError(const std::string& m) override { lines.push_back("error " + m); }
    void OnAdStarted(const std::string& p) override { lines.push_back("started " + p); }
    void OnAdFinished(const std::string& p, AdShowResult r) override {
        lines.push_back("finished " + p + " " + AdShowResultName(r));
    }
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
    std::vector<std::string> lines;
};

const std::string kInter = "Interstitial_Android";
const std::string kReward = "Rewarded_Android";
const std::string kBanner = "Banner_Android";

/// A service on a clock the test moves by hand, 2 s load time.
class AdServiceTest : public ::testing::Test {
protected:
    AdServiceTest() : ads(Settings(), [this] { return now; }) { ads.AddListener(&rec); }
    static BuildSettings Settings() {
        BuildSettings s;
        s.adLoadSeconds = 2.0;
        return s;
    }
    /// Moves the clock and runs the service's frame update.
    void Advance(double seconds) {
        now += seconds;
        ads.Tick();
    }
    void InitAndLoad() {
        ads.Initialize("4817023");
        Advance(2.0);
        rec.Take();
    }
    /// A service of its own on this clock, loaded and showing `placement`, its events so far dropped; `r`
    /// hears it and must outlive it.
    std::unique_ptr<AdService> Showing(const std::string& placement, Recorder& r) {
        auto s = std::make_unique<AdService>(Settings(), [this] { return now; });
        s->AddListener(&r);
        s->Initialize("4817023");
        now += 2;
        s->Tick();
        s->Show(placement);
        s->Tick();
        r.lines.clear();
        return s;
    }

    double now = 100.0;
    Recorder rec;
    AdService ads;
};

TEST_F(AdServiceTest, PlacementsBecomeReadyAfterTheLoadTime) {
    ads.Tick();
    EXPECT_FALSE(ads.IsReady(kInter)) << "nothing loads before Initialize";
    ads.Initialize("4817023");
    Advance(1.99);
    EXPECT_FALSE(ads.IsReady(kReward));
    EXPECT_TRUE(rec.Take().empty());
    Advance(0.01);
    EXPECT_TRUE(ads.IsReady(kInter));
    EXPECT_TRUE(ads.IsReady(kReward));
    EXPECT_TRUE(ads.IsReady(kBanner));
    EXPECT_FALSE(ads.IsReady("Other_Placement"));
    EXPECT_EQ(rec.Take(), (std::vector<std::string>{"ready " + kInter, "ready " + kReward, "ready " + kBanner}));
    Advance(10);
    EXPECT_TRUE(rec.Take().empty()) << "each load reports ready once";
}

TEST_F(AdServiceTest, ReadinessChangesOnlyInTheFrameUpdate) {
    ads.Initialize("4817023");
    now += 5;
    EXPECT_FALSE(ads.IsReady(kReward)) << "the clock alone must not flip readiness mid-frame";
    ads.Tick();
    EXPECT_TRUE(ads.IsReady(kReward));
}

TEST_F(AdServiceTest, BadSetupGivesAnErrorAndNoAds) {
    struct Case {
        const char* what;
        std::string gameId;
        BuildSettings settings;
        std::string errorPart;
    };
    BuildSettings offline;
    offline.adsOffline = true;
    BuildSettings empty;
    empty.bannerPlacement.clear();
    BuildSettings same;
    same.rewardedPlacement = same.interstitialPlacement;
    const Case cases[] = {
        {"short id", "12345", {}, "'12345' is not 7 decimal digits"},
        {"letters", "48170a3", {}, "'48170a3' is not 7 decimal digits"},
        {"offline", "4817023", offline, "offline"},
        {"empty placement", "4817023", empty, "ads.bannerPlacement is empty"},
        {"shared placement", "4817023", same, "ads.interstitialPlacement and ads.rewardedPlacement name the same"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        double t = 0;
        Recorder r;
        AdService s(c.settings, [&] { return t; });
        s.AddListener(&r);
        s.Initialize(c.gameId);
        t += 60;
        s.Tick();
        ASSERT_EQ(r.lines.size(), 1u);
        EXPECT_NE(r.lines[0].find("error "), std::string::npos);
        EXPECT_NE(r.lines[0].find(c.errorPart), std::string::npos) << r.lines[0];
        EXPECT_FALSE(s.IsReady(c.settings.interstitialPlacement));
        EXPECT_FALSE(s.IsReady(c.settings.rewardedPlacement));
    }
}

TEST_F(AdServiceTest, EventsWaitForTheFrameUpdate) {
    InitAndLoad();
    ads.Show(kReward);
    EXPECT_TRUE(ads.IsShowingFullScreen()) << "the panel is up at once";
    EXPECT_TRUE(rec.lines.empty()) << "no event inside Show";
    ads.Tick();
    EXPECT_EQ(rec.Take(), std::vector<std::string>{"started " + kReward});
}

TEST_F(AdServiceTest, RewardedVideoEndsCompletedOrSkipped) {
    struct Case {
        const char* what;
        double watch;      // seconds before the player acts
        bool pressClose;   // close button pressed after `watch`
        const char* result;
    };
    const Case cases[] = {
        {"runs out", 5.0, false, "Completed"},
        {"closed early", 4.9, true, "Skipped"},
        {"closed at once", 0.0, true, "Skipped"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Recorder r;
        auto s = Showing(kReward, r);
        now += c.watch;
        if (c.pressClose) {
            auto view = s->FullScreen();
            ASSERT_TRUE(view && view->closeButton);
            EXPECT_NEAR(view->secondsLeft, 5.0 - c.watch, 1e-9);
            EXPECT_TRUE(s->Close());
        }
        s->Tick();
        EXPECT_FALSE(s->IsShowingFullScreen());
        EXPECT_EQ(r.lines, std::vector<std::string>{std::string("finished ") + kReward + " " + c.result});
    }
}

TEST_F(AdServiceTest, InterstitialClosesOnlyOnceItsButtonShows) {
    InitAndLoad();
    ads.Show(kInter);
    now += 2.9;
    auto view = ads.FullScreen();
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->closeButton);
    EXPECT_FALSE(ads.Close());
    now += 10;
    ads.Tick();
    EXPECT_TRUE(ads.IsShowingFullScreen()) << "an interstitial waits for the player";
    EXPECT_TRUE(ads.Close());
    ads.Tick();
    EXPECT_EQ(rec.Take(), (std::vector<std::string>{"started " + kInter, "finished " + kInter + " Completed"}));
}

TEST_F(AdServiceTest, SkipEndsAnyFullScreenAdAtOnce) {
    InitAndLoad();
    ads.Show(kInter);
    EXPECT_TRUE(ads.Skip());
    EXPECT_FALSE(ads.IsShowingFullScreen());
    EXPECT_FALSE(ads.Skip());
    ads.Tick();
    EXPECT_EQ(rec.Take().back(), "finished " + kInter + " Skipped");
}

TEST_F(AdServiceTest, PlacementReloadsAfterAShow) {
    InitAndLoad();
    ads.Show(kReward);
    EXPECT_FALSE(ads.IsReady(kReward)) << "a placement on screen is not ready";
    Advance(5.0);  // runs out; the reload starts now
    Advance(1.9);
    EXPECT_FALSE(ads.IsReady(kReward));
    EXPECT_TRUE(ads.IsReady(kInter)) << "other placements are untouched";
    rec.Take();
    Advance(0.1);
    EXPECT_TRUE(ads.IsReady(kReward));
    EXPECT_EQ(rec.Take(), std::vector<std::string>{"ready " + kReward});
}

TEST_F(AdServiceTest, ShowThatCannotHappenFails) {
    struct Case {
        const char* what;
        std::string placement;
        std::string errorPart;
    };
    const Case cases[] = {
        {"unknown", "Nope", "no placement 'Nope'"},
        {"banner", kBanner, "is a banner placement"},
        {"busy", kReward, "'Interstitial_Android' is still showing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Recorder r;
        auto s = Showing(kInter, r);
        s->Show(c.placement);
        s->Tick();
        ASSERT_EQ(r.lines.size(), 2u);
        EXPECT_NE(r.lines[0].find(c.errorPart), std::string::npos) << r.lines[0];
        EXPECT_EQ(r.lines[1], "finished " + c.placement + " Failed");
        EXPECT_EQ(s->FullScreen()->placementId, kInter) << "the ad on screen stays";
    }
    AdService cold(Settings(), [this] { return now; });
    Recorder r;
    cold.AddListener(&r);
    cold.Show(kReward);
    cold.Initialize("4817023");
    cold.Show(kReward);
    cold.Tick();
    EXPECT_EQ(r.lines, (std::vector<std::string>{"error Ad service: not initialized, cannot show 'Rewarded_Android'",
                                                 "finished Rewarded_Android Failed",
                                                 "error Ad service: 'Rewarded_Android' is not ready",
                                                 "finished Rewarded_Android Failed"}));
}

TEST_F(AdServiceTest, BannerShowsAtItsPositionAndHidesWithoutUnloading) {
    ads.Initialize("4817023");
    ads.ShowBanner(kBanner);
    ads.Tick();
    EXPECT_FALSE(ads.Banner().visible);
    EXPECT_NE(rec.Take().at(0).find("banner 'Banner_Android' is not loaded"), std::string::npos);
    Advance(2);
    ads.SetBannerPosition(BannerPosition::BottomCenter);
    ads.ShowBanner(kBanner);
    EXPECT_TRUE(ads.Banner().visible);
    EXPECT_EQ(ads.Banner().position, BannerPosition::BottomCenter);
    ads.HideBanner();
    EXPECT_FALSE(ads.Banner().visible);
    EXPECT_TRUE(ads.IsReady(kBanner)) << "hiding keeps the banner loaded";
    ads.ShowBanner(kBanner);
    EXPECT_TRUE(ads.Banner().visible);
    ads.ShowBanner(kReward);
    ads.Tick();
    EXPECT_NE(rec.Take().back().find("no banner placement 'Rewarded_Android'"), std::string::npos);
}

TEST(AdLayout, BannerSitsAtTheBottomCentreAndTheCloseButtonTopRight) {
    for (auto [w, h] : {std::pair{480, 800}, std::pair{1920, 1080}, std::pair{200, 300}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        ScreenRect b = AdService::BannerRect(BannerPosition::BottomCenter, w, h);
        EXPECT_FLOAT_EQ(b.x + b.w / 2, w / 2.f) << "centred";
        EXPECT_FLOAT_EQ(b.y + b.h, static_cast<float>(h)) << "on the bottom edge";
        EXPECT_LE(b.w, static_cast<float>(w));
        EXPECT_FLOAT_EQ(AdService::BannerRect(BannerPosition::TopCenter, w, h).y, 0.f);
        ScreenRect c = AdService::CloseButtonRect(w, h);
        EXPECT_GT(c.x, w / 2.f);
        EXPECT_LT(c.y, h / 4.f);
        EXPECT_LE(c.x + c.w, static_cast<float>(w));
    }
}

TEST_F(AdServiceTest, TapsOnTheAdGoToItsCloseButton) {
    InitAndLoad();
    ads.ShowBanner(kBanner);
    ScreenRect banner = AdService::BannerRect(BannerPosition::BottomCenter, 480, 800);
    EXPECT_TRUE(ads.Click({banner.x + 1, banner.y + 1}, 480, 800)) << "the banner takes taps on it";
    EXPECT_FALSE(ads.Click({240, 100}, 480, 800)) << "and no others";

    ads.Show(kInter);
    ScreenRect close = AdService::CloseButtonRect(480, 800);
    Vec2 onClose{close.x + close.w / 2, close.y + close.h / 2};
    EXPECT_TRUE(ads.Click(onClose, 480, 800)) << "a full-screen ad takes every tap";
    EXPECT_TRUE(ads.IsShowingFullScreen()) << "no close button yet";
    now += 3;
    EXPECT_TRUE(ads.Click({10, 700}, 480, 800));
    EXPECT_TRUE(ads.IsShowingFullScreen()) << "a tap beside the button does not close";
    EXPECT_TRUE(ads.Click(onClose, 480, 800));
    EXPECT_FALSE(ads.IsShowingFullScreen());
}

TEST_F(AdServiceTest, ListenerRemovedDuringDeliveryHearsNothingMore) {
    struct Leaver : Recorder {
        AdService* s = nullptr;
        void OnAdReady(const std::string& p) override {
            Recorder::OnAdReady(p);
            s->RemoveListener(this);
        }
    } leaver;
    leaver.s = &ads;
    ads.AddListener(&leaver);
    ads.AddListener(&leaver);
    ads.Initialize("4817023");
    Advance(2);
    EXPECT_EQ(leaver.lines.size(), 1u);
    EXPECT_EQ(rec.lines.size(), 3u);
}

}  // namespace
}  // namespace fh
