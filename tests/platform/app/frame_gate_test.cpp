// A windowed session under SDL's dummy video driver: scripted SDL events reach a game held under a
// full-screen ad exactly as a player's taps, the window's close button and SIGTERM would.
#include "platform/app/frame_gate.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <csignal>

#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/online/ad_overlay.h"
#include "platform/online/ad_service.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"
#include "tests/support/scene_fixture.h"

namespace fh {
namespace {

constexpr int kW = 1280, kH = 720;

// Keeps just the finish calls, in order and with their results, so a test can check both how an ad
// ended and that it ended once.
struct Results : AdListener {
    std::vector<std::pair<std::string, AdShowResult>> finished;
    void OnAdReady(const std::string&) override {}
    void OnAdError(const std::string&) override {}
    void OnAdStarted(const std::string&) override {}
    void OnAdFinished(const std::string& id, AdShowResult r) override { finished.emplace_back(id, r); }
};

// Wires input, ads, rendering and UI into one engine and drives them through the gate. A test
// queues SDL events, moves the ad clock by hand and then steps frames; nothing queued is read
// until the next Step.
class HeldSession : public test::SceneTest {
protected:
    HeldSession() {
        Input::Reset();
        InputSystem::Options io;
        io.controllers = false;
        input = std::make_shared<InputSystem>(io);
        engine->AddSystem(input);
        BuildSettings settings;
        // With no load time the placements are ready after the constructor's single step, and an
        // ad that has been shown can soon be shown again.
        settings.adLoadSeconds = 0;
        // The service reads the fixture's `now` through this lambda. Stepping frames does not move
        // it, so ad time passes only where a test adds to `now`.
        ads = std::make_shared<AdService>(settings, [this] { return now; });
        engine->AddSystem(ads);
        WindowConfig wc;
        wc.width = kW;
        wc.height = kH;
        wc.vsync = false;
        render = std::make_shared<RenderSystem>(wc);
        // The result is stored because a fatal gtest assertion cannot be used in a constructor.
        // Tests that use the fixture assert `opened` first.
        opened = render->Open();
        engine->AddSystem(render);
        engine->AddSystem(ui);
        overlay = std::make_unique<AdOverlay>(ads.get());
        render->AddOverlay(overlay.get(), kTopOverlay);  // before the UI attaches, as the game does
        engine->SetRendering(true);
        gate = std::make_unique<FrameGate>(*engine, input.get(), ads.get(), render.get());

        // A shop button right under the ad's close cross, where taps meant for the ad would land.
        Canvas* canvas = MakeWith<Canvas>("Canvas");
        GameObject* b = Make("Shop", {}, canvas->gameObject());
        auto* r = b->AddComponent<UiRect>();
        // With both anchors and the pivot on one corner, sizeDelta is the button's full size and
        // the rect grows inwards from that corner.
        r->anchorMin = r->anchorMax = r->pivot = {1, 1};
        r->sizeDelta = {400, 300};
        b->AddComponent<UiImage>();
        b->AddComponent<UiButton>()->AddClickListener([this] { ++shopClicks; });

        ads->Initialize("4817023");
        ads->AddListener(&results);
        gate->Step(frameDt);  // the placements get ready; the UI attaches its overlay
    }
    // The listener goes first, while the service is still there to drop its pointer. The gate was
    // built on a reference to the engine, so it must go before the engine does. The shared
    // pointers keep the systems themselves alive until the members are destroyed.
    ~HeldSession() override {
        ads->RemoveListener(&results);
        gate.reset();
        engine.reset();
        Input::Reset();
    }

    // Queues a press and its release together, so one frame's polling finds both. The release
    // reuses the same event, which keeps its button and position identical to those of the press.
    void Tap(Vec2 at) {
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<int>(at.x);
        e.button.y = static_cast<int>(at.y);
        SDL_PushEvent(&e);
        e.type = SDL_MOUSEBUTTONUP;
        SDL_PushEvent(&e);
    }
    // The centre of the ad's close button for the current screen size, in the window coordinates
    // that Tap and PixelAt both take, with y counted down from the top.
    Vec2 Cross() const {
        const ScreenRect c = AdService::CloseButtonRect(Screen::width(), Screen::height());
        return {c.x + c.w / 2, c.y + c.h / 2};
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) gate->Step(frameDt);
    }
    // Reads one pixel by way of a screenshot file. A picture that fails to load gives an all-zero
    // colour, so the caller's comparison has a defined value to work on.
    SDL_Color PixelAt(Vec2 p) {
        const std::string png = ::testing::TempDir() + "/fernhop_gate.png";
        EXPECT_TRUE(render->CaptureScreenshot(png));
        SDL_Surface* s = IMG_Load(png.c_str());
        SDL_Color c{};
        if (s) {
            SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
            // RGBA32 puts the bytes in the order r, g, b, a on any machine. Rows are `pitch` bytes
            // apart, which may be more than width times 4.
            const auto* px = static_cast<const Uint8*>(rgba->pixels) + static_cast<int>(p.y) * rgba->pitch +
                             static_cast<int>(p.x) * 4;
            c = {px[0], px[1], px[2], px[3]};
            SDL_FreeSurface(rgba);
            SDL_FreeSurface(s);
        }
        return c;
    }

    // The ad service's clock in seconds.
    double now = 0;
    std::shared_ptr<InputSystem> input;
    std::shared_ptr<AdService> ads;
    std::shared_ptr<RenderSystem> render;
    std::shared_ptr<UiSystem> ui = std::make_shared<UiSystem>();
    std::unique_ptr<AdOverlay> overlay;
    std::unique_ptr<FrameGate> gate;
    Results results;
    bool opened = false;
    int shopClicks = 0;
};

TEST_F(HeldSession, InterstitialClosesByItsCrossAfterItsWaitAndTheTapsNeverReachTheShop) {
    ASSERT_TRUE(opened) << SDL_GetError();
    ASSERT_TRUE(ads->IsReady("Interstitial_Android"));
    ads->Show("Interstitial_Android");
    // Taken after Show and before the next step, so any game frame that runs under the ad would
    // show up as a difference.
    const std::int64_t gameFrames = Time::frameCount();
    Tap(Cross());  // too early: no cross yet
    Frames(3);
    EXPECT_TRUE(ads->IsShowingFullScreen()) << "the cross only works once it has appeared";
    EXPECT_EQ(Time::frameCount(), gameFrames) << "the game's frames stand still under the ad";
    now += 3.0;
    // One held frame after the clock moves lets the overlay draw the cross before its pixel is
    // read.
    Frames(1);
    const SDL_Color cross = PixelAt(Cross());
    EXPECT_EQ((std::vector<int>{cross.r, cross.g, cross.b}),
              (std::vector<int>{AdOverlay::kCloseColor.r, AdOverlay::kCloseColor.g, AdOverlay::kCloseColor.b}))
        << "the ad's cross draws over the UI";
    Tap(Cross());
    Frames(1);
    EXPECT_FALSE(ads->IsShowingFullScreen()) << "the tap on the cross is read while the game is held";
    // Extra frames give the game time to move on, and give a tap that had leaked through time to
    // reach the shop button before the clicks are counted.
    Frames(5);
    EXPECT_GT(Time::frameCount(), gameFrames) << "the game goes on";
    ASSERT_EQ(results.finished.size(), 1u);
    EXPECT_EQ(results.finished[0].second, AdShowResult::Completed);
    EXPECT_EQ(shopClicks, 0) << "neither tap meant for the ad reached the button under it";

    // The control for the zero above: it proves that the shop button does lie under the cross and
    // does answer a tap there.
    Tap(Cross());
    Frames(2);
    EXPECT_EQ(shopClicks, 1) << "with no ad up, the same tap is the shop's";
}

TEST_F(HeldSession, RewardedVideoClosesByItsCrossAndTheGameGoesOn) {
    ASSERT_TRUE(opened) << SDL_GetError();
    ads->Show("Rewarded_Android");
    Frames(2);
    ASSERT_TRUE(ads->IsShowingFullScreen());
    // No tap is queued here, so this also shows that four seconds alone do not end the video.
    now += 4.0;
    Frames(1);
    EXPECT_TRUE(ads->IsShowingFullScreen());
    // The clock now stands 4.5 seconds after the video began. The cross already works, but the
    // video has not run to its end, hence Skipped and not Completed.
    now += 0.5;
    Tap(Cross());
    Frames(1);
    EXPECT_FALSE(ads->IsShowingFullScreen());
    Frames(2);
    ASSERT_EQ(results.finished.size(), 1u);
    EXPECT_EQ(results.finished[0].second, AdShowResult::Skipped) << "closed half a second early";
    EXPECT_EQ(shopClicks, 0);

    ads->Show("Rewarded_Android");  // reloads at once with no load time
    Frames(1);
    ASSERT_TRUE(ads->IsShowingFullScreen());
    const std::int64_t held = Time::frameCount();
    now += 3.0;
    Tap(Cross());
    // One frame is enough for the tap to close the ad, as above; the second lets the game's frame
    // count pass `held`.
    Frames(2);
    EXPECT_FALSE(ads->IsShowingFullScreen());
    EXPECT_GT(Time::frameCount(), held) << "the game goes on";
    EXPECT_EQ(shopClicks, 0);
}

TEST_F(HeldSession, QuittingWorksWhileAnAdOrTheBackgroundHoldsTheGame) {
    ASSERT_TRUE(opened) << SDL_GetError();
    for (const char* how : {"window close", "SIGTERM"}) {
        SCOPED_TRACE(how);
        // Cleared on each pass, or the request left by the window close would satisfy the check
        // for SIGTERM.
        Input::SetQuitRequested(false);
        ads->Show("Interstitial_Android");
        Frames(1);
        ASSERT_TRUE(ads->IsShowingFullScreen());
        if (std::string(how) == "SIGTERM") {
            // Needs the window to be open: with no handler installed, the signal's default action
            // would end the test program.
            std::raise(SIGTERM);  // SDL's handler turns it into a quit event
        } else {
            SDL_Event e{};
            e.type = SDL_QUIT;
            SDL_PushEvent(&e);
        }
        Frames(1);
        EXPECT_TRUE(Input::QuitRequested());
        // Ends the ad without the wait for its cross, so the next pass can show it again after one
        // more frame.
        EXPECT_TRUE(ads->Skip());
        Frames(1);
    }

    // A window in the background holds the game too, and still ends on SIGTERM.
    Input::SetQuitRequested(false);
    SDL_Event away{};
    away.type = SDL_WINDOWEVENT;
    // The event names the session's real window, as SDL's own focus events do.
    away.window.windowID = SDL_GetWindowID(render->window().sdlWindow());
    away.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&away);
    Frames(1);
    ASSERT_TRUE(gate->GameSuspended()) << "the unfocused window holds the game";
    std::raise(SIGTERM);
    Frames(1);
    EXPECT_TRUE(Input::QuitRequested());
    // The same event with only its kind changed gives the focus back, which must release the hold.
    away.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    SDL_PushEvent(&away);
    Frames(1);
    EXPECT_FALSE(gate->GameSuspended());
}

/// Notes the order in which overlays are drawn.
struct Recorder : RenderOverlay {
    // The log is held by reference and shared between recorders, so it has to outlive them; one
    // common list is what makes the drawing order visible.
    Recorder(std::string n, std::vector<std::string>& log) : name(std::move(n)), log(log) {}
    void DrawOverlay(DrawContext&) override { log.push_back(name); }
    std::string name;
    std::vector<std::string>& log;
};

TEST(OverlayOrder, HigherOrderDrawsLastWhateverTheOrderOfAdding) {
    std::vector<std::string> log;
    // Declared before the render system, which is handed their addresses, so they are still alive
    // when it is destroyed.
    Recorder ads("ads", log), ui("ui", log), hud("hud", log);
    RenderSystem rs(WindowConfig{"t", 64, 64, true});
    ASSERT_TRUE(rs.Open()) << SDL_GetError();
    // Added first at the top order, yet drawn last. The two at the default order keep the order in
    // which they were added, giving ui, hud, ads.
    rs.AddOverlay(&ads, kTopOverlay);
    rs.AddOverlay(&ui);
    rs.AddOverlay(&hud);
    rs.Render();
    EXPECT_EQ(log, (std::vector<std::string>{"ui", "hud", "ads"}));
    log.clear();
    // One order above the top puts ui after ads. It appears once in the result, so the second call
    // replaced its entry and did not add another.
    rs.AddOverlay(&ui, kTopOverlay + 1);  // adding again moves it
    rs.RemoveOverlay(&hud);
    rs.Render();
    EXPECT_EQ(log, (std::vector<std::string>{"ads", "ui"}));
}

}  // namespace
}  // namespace fh
