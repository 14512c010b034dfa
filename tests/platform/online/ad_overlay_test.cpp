#include "platform/online/ad_overlay.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace fh {
namespace {

bool Same(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

/// Draws the overlay into a 480 x 800 picture in memory and reads back its pixels.
class AdOverlayTest : public ::testing::Test {
protected:
    static constexpr int kW = 480, kH = 800;
    AdOverlayTest() : ads(Settings(), [this] { return now; }), overlay(&ads) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ads.Initialize("4817023");
        ads.Tick();
    }
    ~AdOverlayTest() override {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    static BuildSettings Settings() {
        BuildSettings s;
        s.adLoadSeconds = 0;
        return s;
    }
    void Draw() {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        DrawContext ctx;
        ctx.renderer = renderer;
        ctx.view = View::Make({}, 5.f, kW, kH);
        overlay.DrawOverlay(ctx);
        SDL_RenderPresent(renderer);
    }
    SDL_Color At(float x, float y) const {
        const auto* row = static_cast<const Uint8*>(surface->pixels) + static_cast<int>(y) * surface->pitch;
        const Uint8* p = row + static_cast<int>(x) * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    SDL_Color CentreOf(const ScreenRect& r) const { return At(r.x + r.w / 2, r.y + r.h / 2); }

public:
    SDL_Color PixelAt(int x, int y) const { return At(static_cast<float>(x), static_cast<float>(y)); }

protected:

    double now = 0;
    AdService ads;
    AdOverlay overlay;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};

TEST_F(AdOverlayTest, BannerIsDrawnOnlyInItsStripAtTheBottomCentre) {
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    Draw();
    EXPECT_TRUE(Same(At(kW / 2, kH - 5), {0, 0, 0, 255})) << "nothing before the banner shows";
    ads.ShowBanner("Banner_Android");
    Draw();
    const ScreenRect strip = AdService::BannerRect(BannerPosition::BottomCenter, kW, kH);
    const SDL_Color inside = At(strip.x + strip.w - strip.h * 0.1f, strip.y + strip.h / 2);
    EXPECT_TRUE(Same(inside, AdOverlay::kBannerColor));
    EXPECT_TRUE(Same(At(kW / 2, strip.y - 2), {0, 0, 0, 255})) << "the game shows above the strip";
    ads.HideBanner();
    Draw();
    EXPECT_TRUE(Same(At(strip.x + strip.w - strip.h * 0.1f, strip.y + strip.h / 2), {0, 0, 0, 255}));
}

TEST_F(AdOverlayTest, FullScreenAdCoversTheScreenAndShowsItsCloseButtonInTime) {
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    ads.ShowBanner("Banner_Android");
    ads.Show("Interstitial_Android");
    const ScreenRect close = AdService::CloseButtonRect(kW, kH);
    Draw();
    EXPECT_TRUE(Same(At(2, 2), AdOverlay::kPanelColor));
    EXPECT_TRUE(Same(At(kW / 2, kH - 5), AdOverlay::kPanelColor)) << "the banner is under the panel";
    EXPECT_FALSE(Same(CentreOf(close), AdOverlay::kCloseColor)) << "no cross before 3 s";
    now += 3;
    Draw();
    EXPECT_TRUE(Same(CentreOf(close), AdOverlay::kCloseColor)) << "the cross meets in the button's middle";
}

TEST_F(AdOverlayTest, RewardedCountdownBarDrains) {
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    ads.Show("Rewarded_Android");
    const float barY = kH - std::max(6.f, kH * 0.015f) * 2.5f;
    Draw();
    EXPECT_TRUE(Same(At(kW * 0.9f, barY), AdOverlay::kBarColor)) << "full at the start";
    now += 2.5;
    Draw();
    EXPECT_TRUE(Same(At(kW * 0.4f, barY), AdOverlay::kBarColor));
    EXPECT_FALSE(Same(At(kW * 0.6f, barY), AdOverlay::kBarColor)) << "half gone after half the time";
}

/// How many pixels of the colour lie inside the rect.
int CountIn(const AdOverlayTest& t, const ScreenRect& r, SDL_Color c);

TEST_F(AdOverlayTest, BannerIsOurHouseAdvertAndTheCountdownShowsItsSeconds) {
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    ads.ShowBanner("Banner_Android");
    Draw();
    const ScreenRect strip = AdService::BannerRect(BannerPosition::BottomCenter, kW, kH);
    EXPECT_GT(CountIn(*this, strip, AdOverlay::kTextColor), 200) << "the strip carries lettering, not a flat bar";
    ads.HideBanner();

    ads.Show("Rewarded_Android");
    Draw();
    const ScreenRect seconds = AdOverlay::CountdownRect(kW, kH);
    const int five = CountIn(*this, seconds, AdOverlay::kTextColor);
    EXPECT_GT(five, 20) << "the seconds left are written by the cross";
    now += 4.5;  // "1" has fewer lit pixels than "5"
    Draw();
    const int one = CountIn(*this, seconds, AdOverlay::kTextColor);
    EXPECT_GT(one, 10);
    EXPECT_LT(one, five);
    ads.Skip();
    ads.Tick();
    ads.Show("Interstitial_Android");
    now += 0;
    Draw();
    EXPECT_GT(CountIn(*this, seconds, AdOverlay::kTextColor), 10) << "the wait for the cross too";
    now += 3;
    Draw();
    EXPECT_EQ(CountIn(*this, seconds, AdOverlay::kTextColor), 0) << "gone once the cross is up";
}

int CountIn(const AdOverlayTest& t, const ScreenRect& r, SDL_Color c) {
    int n = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.h); ++y)
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w); ++x) n += Same(t.PixelAt(x, y), c);
    return n;
}

}  // namespace
}  // namespace fh
