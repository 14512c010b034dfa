// The shipped screens on phone and desktop shapes, portrait 9:16 to 21:9: every control on the screen and clear
// of the others, the hero in view and clear of the touch controls, the touch controls in the lower corners under
// the ground line the hero stands on.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/app/replay_system.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/onscreen_button.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"
#include "tests/platform/scene/scene_test_paths.h"
#include "tests/support/scene_fixture.h"

namespace fh::test {
namespace {

struct Size {
    int w, h;
};
// Shorter sides of 720, 768 and 1080 pixels also move the smallest allowed touch control in the
// level test: 72, 76.8 and 108 pixels.
const Size kScreens[] = {{1280, 720}, {1024, 768}, {720, 1280}, {2340, 1080}, {1080, 2340}};

using Px = UiRect::Pixels;
// The comparisons are strict, so rectangles that only share an edge count as apart: with one
// spanning x 0 to 10 and the next starting at x 10, 10 < 10 is false.
bool Overlap(const Px& a, const Px& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
// The casts drop the fraction toward zero, so an edge at -0.7 fails the on-screen check yet prints
// as 0.
std::string Show(const Px& r) {
    return "(" + std::to_string(int(r.x)) + "," + std::to_string(int(r.y)) + " " + std::to_string(int(r.w)) + "x" +
           std::to_string(int(r.h)) + ")";
}

class ScreensTest : public SceneTest {
protected:
    // Builds a fresh engine on each call, because the tests call this once per screen shape inside
    // one test body. The screen size and the touch controls are set before the scene loads, so the
    // scene starts with them in place. A failed ASSERT_TRUE leaves only this function, which is
    // why it has to return void.
    void Load(const std::string& scene, Size s) {
        engine = std::make_unique<Engine>();
        Input::Reset();
        Screen::SetSize(s.w, s.h);
        OnScreenControls::SetEnabled(true);
        engine->AddSystem(std::make_shared<InputSystem>(InputSystem::Options{false, {}}));
        engine->AddSystem(std::make_shared<PhysicsWorld>());
        engine->AddSystem(ui);
        manager = SceneManager::Install(*engine, GameAssets());
        ASSERT_TRUE(manager->LoadSceneNow(scene)) << scene;
        // Two frames run before a test reads any rectangle.
        Step(2);
        at = std::to_string(s.w) + "x" + std::to_string(s.h) + " " + scene;
        size = s;
    }
    // Screen and OnScreenControls are static settings that outlive the engine, so they are put
    // back here for the tests that follow in the same process.
    void TearDown() override {
        OnScreenControls::SetEnabled(false);
        Screen::SetSize(1280, 720);
    }
    // A missing object is recorded as a failure but does not stop the test. It then yields an
    // empty Px, as does an object without a UiRect, so callers never follow a null pointer.
    Px RectOf(const std::string& name) {
        GameObject* o = engine->Find(name);
        EXPECT_NE(o, nullptr) << at << ": no " << name;
        UiRect* r = o ? o->GetComponent<UiRect>() : nullptr;
        return r ? r->screenRect() : Px{};
    }
    void ExpectOnScreen(const std::string& name) {
        const Px r = RectOf(name);
        // Half a pixel of slack on each side absorbs rounding: on a 1280 wide screen a right edge
        // at 1280.5 passes and one at 1280.6 fails.
        EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.x + r.w <= size.w + 0.5f && r.y + r.h <= size.h + 0.5f)
            << at << ": " << name << " " << Show(r) << " is cut off";
    }
    // Starting j at i + 1 compares each pair once and never a name with itself: four names give 6
    // pairs, the 23 on the map give 253.
    void ExpectApart(const std::vector<std::string>& names) {
        for (std::size_t i = 0; i < names.size(); ++i)
            for (std::size_t j = i + 1; j < names.size(); ++j)
                EXPECT_FALSE(Overlap(RectOf(names[i]), RectOf(names[j])))
                    << at << ": " << names[i] << " " << Show(RectOf(names[i])) << " covers " << names[j] << " "
                    << Show(RectOf(names[j]));
    }

    // One UiSystem serves the whole test and is added to every engine that Load makes.
    std::shared_ptr<UiSystem> ui = std::make_shared<UiSystem>();
    std::shared_ptr<SceneManager> manager;
    // Screen shape and scene of the last Load, such as "1024x768 Home". It heads the failure
    // messages, since one test body covers many combinations.
    std::string at;
    Size size{};
};

TEST_F(ScreensTest, TheMapShowsEveryButtonAndNothingCoversAnother) {
    for (Size s : kScreens) {
        Load("LevelManager", s);
        // World 1 stays out of this list and the one built from it, so level buttons may lie on
        // it. It is checked separately, against the screen edges and the Next World arrow only.
        const std::vector<std::string> top = {"Home Button", "World Ribbon", "Coins", "Stars"};
        std::vector<std::string> all = top;
        for (const char* n : {"Invite Button", "Shop Button", "Next World", "Boss 1"}) all.push_back(n);
        for (int i = 1; i <= 15; ++i) all.push_back("Level " + std::to_string(i));
        for (const auto& n : all) ExpectOnScreen(n);
        ExpectApart(all);
        ExpectOnScreen("World 1");
        EXPECT_FALSE(Overlap(RectOf("Next World"), RectOf("World 1"))) << at << ": the next arrow sits on the page";
    }
}

TEST_F(ScreensTest, HomeAndItsShopFitEveryScreen) {
    for (Size s : kScreens) {
        Load("Home", s);
        for (const char* n : {"Logo", "Play Button", "Rate Button", "Shop Button"}) ExpectOnScreen(n);
        ExpectApart({"Logo", "Play Button", "Rate Button", "Shop Button"});
        ASSERT_TRUE(ClickObject("Shop Button")) << at;
        // Thirty frames, half a second at 60 a second, pass between the click and the measuring of
        // the shop.
        Step(30);
        ExpectOnScreen("Frame");
        for (const char* n : {"Buy Pack 1", "Buy Pack 3", "Shop Close Button"}) ExpectOnScreen(n);
    }
}

// Six levels on five shapes make 30 loads, and each load is measured at two camera sizes. Pixel y
// grows downward here, so "under the feet" means a larger y.
TEST_F(ScreensTest, InALevelTheHeroIsInViewAndTheTouchControlsSitInTheLowerCornersUnderItsFeet) {
    for (const char* level : {"Level1", "Level2", "Level3", "LevelBoss1", "LevelBoss2", "LevelBoss3"}) {
        for (Size s : kScreens) {
            Load(level, s);
            Camera* cam = Camera::main();
            ASSERT_NE(cam, nullptr) << at;
            // At the start and once the idle zoom has closed in (the smallest size): the ground line the hero
            // stands on comes nearer the bottom as the camera zooms in.
            const float startSize = cam->orthographicSize;
            for (float camSize : {startSize, 4.2f}) {
                // No frame is stepped after this, so nothing can move the camera or change its
                // size before the view is computed from it.
                cam->orthographicSize = camSize;
                const View view = cam->MakeView(s.w, s.h);
                const Vec3 feet = engine->Find("Player")->transform().position();
                const Vec2 base = view.ToPixels(feet.x, feet.y);
                const float unit = view.pixelsPerUnit;
                // The hero is taken as a box one world unit square, centred on the feet and
                // standing on them. With 80 pixels to the unit and feet at (640, 500) it starts at
                // (600, 420) and ends at y 500.
                const Px hero{base.x - 0.5f * unit, base.y - 1.f * unit, unit, unit};
                const std::string where = at + " camera size " + std::to_string(camSize);
                EXPECT_TRUE(hero.x >= 0 && hero.x + hero.w <= s.w && hero.y >= 0 && hero.y + hero.h <= s.h)
                    << where << ": the hero " << Show(hero) << " is out of view";
                // A control must be at least a tenth of the shorter side and never under 72
                // pixels: 1080 gives 108, and 720 gives exactly 72.
                const float finger = std::max(72.f, 0.1f * std::min(s.w, s.h));
                for (const char* c : {"Left", "Right", "Fire", "Jump"}) {
                    const Px r = RectOf(c);
                    EXPECT_GE(std::min(r.w, r.h), finger) << where << ": " << c << " is smaller than a finger";
                    // Compares the control's top edge with the feet: level with the ground line is
                    // allowed, above it is not.
                    EXPECT_GE(r.y, base.y) << where << ": " << c << " " << Show(r)
                                           << " reaches above the ground line at " << base.y;
                    EXPECT_FALSE(Overlap(r, hero)) << where << ": " << c << " covers the hero";
                    const bool left = std::string(c) == "Left" || std::string(c) == "Right";
                    // Left and Right must end at or before the middle of the screen, Fire and Jump
                    // must start at or after it: x 640 on a 1280 wide screen.
                    EXPECT_TRUE(left ? r.x + r.w <= s.w * 0.5f : r.x >= s.w * 0.5f)
                        << where << ": " << c << " off its corner";
                    ExpectOnScreen(c);
                }
            }
            // The remaining checks run with the camera size the scene started with.
            cam->orthographicSize = startSize;
            ExpectApart({"Left", "Right", "Fire", "Jump"});
            ExpectApart({"Heart 3", "Coin icon", "Coin text", "Bullet icon", "Bullet text", "Pause button"});
            for (const char* n : {"Heart 1", "Bullet text", "Pause button"}) ExpectOnScreen(n);
        }
    }
}

}  // namespace
}  // namespace fh::test
