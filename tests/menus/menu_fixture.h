#pragma once
// The shipped menu scenes, loaded as the game loads them, on a fresh settings store, with the ad service
// ready at once on a clock the test moves, and keys fed frame by frame.
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "level/LoadingScreen.h"
#include "menus/LevelManager.h"
#include "platform/input/input.h"
#include "platform/online/ad_service.h"
#include "platform/render/screen.h"
#include "platform/scene/scene_manager.h"
#include "platform/services/device.h"
#include "platform/store/prefs.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "tests/platform/scene/scene_test_paths.h"
#include "tests/support/scene_fixture.h"

namespace fh::test {

/// Advances the input state at the start of every frame, as the input system does.
class InputTick : public EngineSystem {
public:
    void BeginFrame() override { Input::BeginFrame(); }
};

class MenuTest : public SceneTest {
protected:
    static constexpr const char* kStorePage = "https://store.example/fernhop";
    static constexpr const char* kShopRatePage = "https://store.example/fernhop/reviews";

    MenuTest() {
        Input::Reset();
        Device::Reset();
        Device::SetUrlOpener([](const std::string&) { return true; });
        Screen::SetSize(1280, 720);
        engine->AddSystem(std::make_shared<InputTick>());
        store = std::make_shared<SettingsStore>();  // never opened: a fresh install, in memory
        engine->AddSystem(std::make_shared<PrefsSystem>(store));
        BuildSettings settings;
        settings.adLoadSeconds = 0.0;
        settings.storePageUrl = kStorePage;
        settings.shopRatePageUrl = kShopRatePage;
        ads = std::make_shared<AdService>(settings, [c = &clock] { return *c; });
        engine->AddSystem(ads);
        scenes = SceneManager::Install(*engine, GameAssets());
    }
    ~MenuTest() override {
        engine.reset();
        Input::Reset();
        Device::Reset();
    }

    /// Loads a shipped scene and runs its first frame (every object starts).
    void Open(const std::string& scene) {
        const bool loaded = scenes->LoadSceneNow(scene);
        std::string log;
        for (const LogLine& l : Debug::Lines()) log += l.text + "\n";
        ASSERT_TRUE(loaded) << log;
        Step();
    }

    /// An object by its full path, shown or hidden: "/Canvas/Play Panel/Frame/Star 1".
    GameObject* Obj(const std::string& path) const {
        const std::size_t slash = path.find('/', 1);
        const std::string top = path.substr(1, slash == std::string::npos ? std::string::npos : slash - 1);
        for (GameObject* o : engine->AllObjects())
            if (!o->parent() && !o->destroyed() && o->name() == top)
                return slash == std::string::npos ? o : o->FindChild(path.substr(slash + 1));
        return nullptr;
    }
    bool Shown(const std::string& path) const {
        GameObject* o = Obj(path);
        EXPECT_NE(o, nullptr) << path;
        return o && o->activeInHierarchy();
    }
    std::string Text(const std::string& path) const {
        GameObject* o = Obj(path);
        UiText* t = o ? o->GetComponent<UiText>() : nullptr;
        EXPECT_NE(t, nullptr) << path;
        return t ? t->text : "";
    }
    UiButton* Button(const std::string& path) const {
        GameObject* o = Obj(path);
        UiButton* b = o ? o->GetComponent<UiButton>() : nullptr;
        EXPECT_NE(b, nullptr) << path;
        return b;
    }
    /// Taps the button as a finger would, then lets a frame pass.
    void Tap(const std::string& path) {
        if (UiButton* b = Button(path)) b->Click();
        Step();
    }
    /// Presses and releases a key over two frames.
    void Press(Key k) {
        Input::SetKey(k, true);
        Step();
        Input::SetKey(k, false);
        Step();
    }
    /// The scene the last LoadLevel asked for; empty when none did.
    std::string Requested() const {
        LoadingScreen* l = engine->FindObjectOfType<LoadingScreen>();
        return l ? l->RequestedLevel() : "";
    }
    /// Steps frames, giving the background reader time, until the named scene is the active one.
    bool StepUntilScene(const std::string& name, int maxFrames = 3000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (scenes->ActiveSceneName() == name) return true;
            Step();
            if (i > 60) std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return scenes->ActiveSceneName() == name;
    }

    LevelManager* Map() const { return engine->FindObjectOfType<LevelManager>(); }

    static std::string LevelPath(int n) {
        return "/Canvas/Pages/World " + std::to_string((n - 1) / 15 + 1) + "/Level " + std::to_string(n);
    }
    static constexpr const char* kPanel = "/Canvas/Play Panel/Frame";

    double clock = 0;  // the ad service's real time
    std::shared_ptr<SettingsStore> store;
    std::shared_ptr<AdService> ads;
    std::shared_ptr<SceneManager> scenes;
};

}  // namespace fh::test
