#pragma once
// A headless scene with the online services running against a settings store on a scratch file.
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "platform/core/time.h"
#include "platform/net/build_settings.h"
#include "platform/net/web_request.h"
#include "platform/online/ad_service.h"
#include "platform/online/social_service.h"
#include "platform/online/web_poll_system.h"
#include "platform/store/prefs.h"
#include "tests/support/settings_file.h"
#include "tests/support/scene_fixture.h"

namespace fh::test {

class OnlineTest : public SceneTest {
protected:
    OnlineTest() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() /
              ("fh_online_" + std::string(info->test_suite_name()) + "_" + info->name() + "_" + std::to_string(getpid()));
        std::filesystem::remove_all(dir);
        dbPath = (dir / "settings.db").string();
        store = std::make_shared<SettingsStore>();
        store->Open(dbPath);
        engine->AddSystem(std::make_shared<PrefsSystem>(store));
        settings.adLoadSeconds = 2.0;
        settings.webLimits.connectTimeoutMs = 2000;
        settings.webLimits.totalTimeoutMs = 3000;
    }
    ~OnlineTest() override {
        engine.reset();
        store.reset();
        std::filesystem::remove_all(dir);
    }

    /// A fresh engine on the same settings store, as after a restart of the game.
    void Restart() {
        engine.reset();
        Debug::Clear();
        engine = std::make_unique<Engine>();
        engine->AddSystem(std::make_shared<PrefsSystem>(store));
    }

    /// Adds the web poller and both services with the current settings. The ads count the engine's real
    /// time, which moves by the frame length in headless runs, so frames and ad seconds stay in step.
    void StartServices() {
        engine->AddSystem(std::make_shared<WebPollSystem>());
        ads = std::make_shared<AdService>(settings, [] { return Time::realtimeSinceStartup(); });
        engine->AddSystem(ads);
        social = std::make_shared<SocialService>(settings);
        engine->AddSystem(social);
    }

    /// Steps frames, letting wall time pass for sockets, until cond holds; false when it never did.
    template <class F> bool StepUntilNetwork(F cond, double wallSeconds = 15) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
        while (std::chrono::steady_clock::now() < end) {
            Step();
            if (cond()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    /// The board's best as another connection reads it from the settings file; empty without a row.
    std::optional<long long> FileBest(const std::string& board) const { return test::FileBest(dbPath, board); }

    std::filesystem::path dir;
    std::string dbPath;
    std::shared_ptr<SettingsStore> store;
    BuildSettings settings;
    std::shared_ptr<AdService> ads;
    std::shared_ptr<SocialService> social;
};

}  // namespace fh::test
