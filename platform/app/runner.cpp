#include "platform/app/runner.h"

#include <SDL.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include "platform/app/demo_scene.h"
#include "platform/app/engine_classes.h"
#include "platform/app/frame_gate.h"
#include "platform/app/frame_pacer.h"
#include "platform/app/options.h"
#include "platform/app/recorder.h"
#include "platform/app/replay_system.h"
#include "platform/app/report.h"
#include "platform/app/run_store.h"
#include "platform/app/store_notice.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/tally.h"
#include "platform/core/random.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/net/build_settings.h"
#include "platform/net/web_request.h"
#include "platform/online/ad_overlay.h"
#include "platform/online/ad_service.h"
#include "platform/online/social_service.h"
#include "platform/online/web_poll_system.h"
#include "platform/physics/physics_world.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/validator.h"
#include "platform/services/device.h"
#include "platform/store/prefs.h"
#include "platform/ui/onscreen_button.h"
#include "platform/ui/ui_system.h"
#ifdef __EMSCRIPTEN__
#include "platform/app/browser_loop.h"
#endif

namespace fh {

namespace {

constexpr int kBadArguments = 2;
constexpr int kBadData = 3;
constexpr int kProgressNotSaved = 4;  // a headless run whose last writes never reached the settings file
constexpr double kMinFrameSeconds = 1.0 / 60.0;
constexpr int kPathEvery = 10;  // frames between two samples of the hero's path in the report

// The hero is found by its name (its tag may change while it plays).
void SamplePath(RunReport& report, long long frame, const std::string& heroName) {
    if (frame % kPathEvery != 0 || heroName.empty()) return;
    if (GameObject* hero = Engine::Current()->Find(heroName)) {
        const Vec3 p = hero->transform().position();
        report.heroPath.push_back({frame, p.x, p.y});
    }
}

bool ReadFile(const std::string& path, std::string* text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    *text = ss.str();
    return true;
}

std::string DefaultAssetsRoot() {
    // Installed beside the executable, else the source tree the build came from.
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        auto beside = exe.parent_path() / "assets";
        if (std::filesystem::exists(beside / "scenes", ec)) return beside.string();
    }
    return std::string(FH_SOURCE_DIR) + "/assets";
}

struct Session {
    std::shared_ptr<SettingsStore> store;
    std::shared_ptr<AdService> ads;
    std::shared_ptr<RenderSystem> render;
    std::shared_ptr<SceneManager> scenes;
    std::unique_ptr<AdOverlay> adOverlay;
    std::unique_ptr<StoreNotice> storeNotice;
};

}  // namespace

int RunGame(const std::vector<std::string>& args, const GameHooks& hooks) {
    RegisterEngineClasses();
    std::string error;
    auto parsed = ParseOptions(args, &error);
    if (!parsed) {
        std::cerr << "fernhop: " << error << "\n";
        return kBadArguments;
    }
    const RunOptions& opt = *parsed;
    if (opt.help) {
        std::cout << UsageText(hooks.sceneHelp);
        return 0;
    }
    if (opt.version) {
        std::cout << "fernhop " << FH_VERSION << "\n";
        return 0;
    }
    const std::string assetsRoot = opt.assetsRoot.empty() ? DefaultAssetsRoot() : opt.assetsRoot;
    if (opt.validate) return RunValidate(assetsRoot, std::cout);

    std::vector<ScriptEvent> script;
    if (!opt.inputPath.empty()) {
        std::string text;
        if (!ReadFile(opt.inputPath, &text)) {
            std::cerr << "fernhop: cannot read input script '" << opt.inputPath << "'\n";
            return kBadData;
        }
        if (!ParseInputScript(text, opt.inputPath, &script, &error)) {
            std::cerr << "fernhop: " << error << "\n";
            return kBadData;
        }
    }

    Debug::Clear();
    Tally::Clear();
    Debug::SetEcho(!opt.headless);
    // Headless runs (tests, replays, bots) reach no host outside this machine, whatever the settings say.
    struct LoopbackScope {
        bool before = WebRequest::LoopbackOnly();
        ~LoopbackScope() { WebRequest::SetLoopbackOnly(before); }
    } loopbackScope;
    // A recorded play, and a script played back in a window, run as a headless one does (fixed frame time, frame
    // clock, throwaway store, whole loads, no outside hosts, a fixed seed), paced at the real frame rate, so a
    // script plays back frame for frame and a window shows what the headless replay does.
    const bool recording = !opt.recordPath.empty();
    const bool frameLocked = FrameLocked(opt);
    if (frameLocked) WebRequest::SetLoopbackOnly(true);
    const std::uint64_t seed = opt.seedGiven ? opt.seed : (opt.headless ? 0 : frameLocked ? 1 : SDL_GetPerformanceCounter());
    Random::Seed(seed);
    std::string problem;
    BuildSettings settings =
        LoadBuildSettings(opt.configPath.empty() ? DefaultBuildSettingsPath() : opt.configPath, &problem);
    // A headless run on the shipped settings stays on this machine: no connectivity probe leaves it (the
    // leaderboard sign-in and the update notice then see the game offline). Give --config to probe a server.
    if (opt.headless && opt.configPath.empty()) settings.probeUrl.clear();

    const RunStorePath storePath(opt.storePath, frameLocked);  // outlives the store it holds
    Engine engine;
    Session s;
    if (!problem.empty()) Debug::Log(problem);
    if (std::string why = storePath.path().empty() ? "" : SettingsStore::PathProblem(storePath.path()); !why.empty()) {
        std::cerr << "fernhop: " << why << " (--store and $FERNHOP_STORE name the settings file)\n";
        return kBadArguments;
    }
    s.store = std::make_shared<SettingsStore>();
    if (!storePath.path().empty()) {
        s.store->Open(storePath.path());
        Device::SetDataFolder(std::filesystem::path(storePath.path()).parent_path().string());
    }

    const bool windowed = !opt.headless;
    const bool drawing = windowed || !opt.screenshotPath.empty();
    // Order matters: scripted input first, then the poller, so a replayed press shows in its own frame.
    if (!script.empty()) engine.AddSystem(std::make_shared<ReplaySystem>(std::move(script)));
    InputSystem::Options inputOptions;
    inputOptions.controllers = windowed;
    auto input = std::make_shared<InputSystem>(inputOptions);
    engine.AddSystem(input);
    std::shared_ptr<RecordSystem> recorder;
    if (recording) engine.AddSystem(recorder = std::make_shared<RecordSystem>(opt.recordPath, opt.scene.empty() ? hooks.firstScene : opt.scene, seed));
    engine.AddSystem(std::make_shared<WebPollSystem>());
    // Headless runs give the services a clock of frames x frame time (the game's time scale leaves it be), so
    // an ad gets ready, counts down and closes at the same frame on every machine, fast or slow.
    auto servicesSeconds = std::make_shared<double>(0.0);
    RealClock servicesClock;
    if (frameLocked) servicesClock = [servicesSeconds] { return *servicesSeconds; };
    s.ads = std::make_shared<AdService>(settings, servicesClock);
    engine.AddSystem(s.ads);
    engine.AddSystem(std::make_shared<SocialService>(settings));
    engine.AddSystem(std::make_shared<PhysicsWorld>());
    engine.AddSystem(std::make_shared<PrefsSystem>(s.store));
    AudioSystem::Options audioOptions;
    audioOptions.openDevice = windowed;
    engine.AddSystem(std::make_shared<AudioSystem>(audioOptions));
    // The screenshot handler below reaches into this run's drawing layer: gone with the run.
    struct ScreenshotsEnd {
        ~ScreenshotsEnd() { Device::SetScreenshotHandler(nullptr); }
    } screenshotsEnd;
    if (drawing) {
        WindowConfig wc;
        wc.width = opt.width;
        wc.height = opt.height;
        wc.offscreen = !windowed;
        s.render = std::make_shared<RenderSystem>(wc);
        if (!s.render->Open()) {
            std::cerr << "fernhop: cannot open a window (see the log); try --headless\n";
            if (windowed) return kBadData;
        }
        engine.AddSystem(s.render);
        s.adOverlay = std::make_unique<AdOverlay>(s.ads.get());
        // Screenshots the game asks for (the store-page camera) are of this window's or offscreen frame.
        RenderSystem* frame = s.render.get();
        Device::SetScreenshotHandler([frame](const std::string& path) { return frame->RequestScreenshot(path); });
        s.storeNotice = std::make_unique<StoreNotice>(s.store.get());
    }
    engine.AddSystem(std::make_shared<UiSystem>());
    s.scenes = SceneManager::Install(engine, assetsRoot);
    s.scenes->SetFinishLoadsEachFrame(frameLocked);
    if (s.render) s.render->AddOverlay(s.storeNotice.get());
    if (s.render) s.render->AddOverlay(s.adOverlay.get(), kTopOverlay);
    if (opt.touchControls) OnScreenControls::SetEnabled(true);

    RunReport report;
    std::string scene = opt.scene.empty() ? hooks.firstScene : opt.scene;
    if (scene == "Demo" || scene == "demo") {
        BuildDemoScene(engine);
        report.sceneLoads.push_back({0, "Demo"});
    } else {
        // A name the game has no scene for writes nothing; one that fails to load puts the store back.
        GameHooks::Undo undo;
        if (hooks.startScene && s.scenes->loader().Resolve(scene)) undo = hooks.startScene(scene);
        if (!s.scenes->LoadSceneNow(scene)) {
            if (undo) undo();
            std::cerr << "fernhop: cannot load scene '" << scene << "' (see the log above)\n";
            for (const LogLine& l : Debug::Lines()) std::cerr << "  " << l.text << "\n";
            return kBadData;
        }
    }

    if (recorder && !s.scenes->ActiveSceneName().empty()) recorder->SetScene(s.scenes->ActiveSceneName());
    engine.SetRendering(windowed);
    FrameGate gate(engine, input.get(), s.ads.get(), s.render.get());
    long long frame = 0;
    const bool sampling = !opt.reportPath.empty();  // the hero's path is kept only for a report
    if (windowed) {
#ifdef __EMSCRIPTEN__
        // The browser paces the frames and never comes back here; a replay gets its fixed steps.
        RunBrowserFrames([&](double dt) {
            gate.Step(dt);
            ++frame;
            if (sampling) SamplePath(report, frame, hooks.heroName);
        }, opt.inputPath.empty() ? 0.0 : opt.frameDt);
#endif
        // Several enemies and platforms move a fixed amount per frame: frames are held to 60 a second so a
        // 120 Hz screen plays the level at the speed it was made for.
        FramePacer pacer(kMinFrameSeconds);
        if (!opt.frameTimesPath.empty()) pacer.KeepFrameStarts(opt.frames > 0 ? static_cast<std::size_t>(opt.frames) : 3600);
        while (!Input::QuitRequested() && (opt.frames < 0 || frame < opt.frames)) {
            double dt = pacer.WaitForFrame();
            if (frameLocked) {
                *servicesSeconds += opt.frameDt;
                dt = opt.frameDt;
            }
            // The last frame goes through the frame texture, so --screenshot saves what the window showed.
            if (!opt.screenshotPath.empty() && frame + 1 == opt.frames) s.render->KeepNextFrame();
            gate.Step(dt);
            ++frame;
            if (sampling) SamplePath(report, frame, hooks.heroName);
            if (!s.render->window().isOpen()) break;
        }
        if (!opt.frameTimesPath.empty() && !WriteFrameTimes(opt.frameTimesPath, pacer.frameStarts())) {
            std::cerr << "fernhop: cannot write the frame times to '" << opt.frameTimesPath << "'\n";
            return kBadData;
        }
    } else {
        using Wall = std::chrono::steady_clock;
        const auto frameTime = std::chrono::duration_cast<Wall::duration>(std::chrono::duration<double>(opt.frameDt));
        for (; frame < opt.frames; ++frame) {
            const Wall::time_point started = Wall::now();
            if (!opt.screenshotPath.empty() && frame + 1 == opt.frames) engine.SetRendering(true);
            *servicesSeconds += opt.frameDt;
            gate.Step(opt.frameDt);
            // While a web request is on its way, frames take their real time, so its answer lands in the
            // frame it would land in a window, not sooner on a fast machine.
            if (ActiveWebRequests() > 0) std::this_thread::sleep_until(started + frameTime);
            if (sampling) SamplePath(report, frame + 1, hooks.heroName);
        }
    }
    report.frames = frame;
    if (recorder && !recorder->Finish(frame, &error)) {
        std::cerr << "fernhop: " << error << "\n";
        return kBadData;
    }
    if (!opt.screenshotPath.empty() && (!s.render || !s.render->CaptureScreenshot(opt.screenshotPath))) {
        std::cerr << "fernhop: could not save the screenshot to '" << opt.screenshotPath << "'\n";
        return kBadData;
    }
    int status = 0;
    if (!s.store->Save()) {
        std::cerr << "fernhop: the settings store " << s.store->Path()
                  << " could not be written: the latest progress is not saved (see the log)\n";
        if (opt.headless) status = kProgressNotSaved;
    }
    report.store = s.store->All();
    for (const auto& e : s.scenes->LoadHistory()) report.sceneLoads.push_back({e.frame, e.scene});
    report.finalScene = s.scenes->ActiveSceneName().empty() ? "Demo" : s.scenes->ActiveSceneName();

    if (!opt.reportPath.empty() && !WriteRunReport(opt.reportPath, report, engine, &error)) {
        std::cerr << "fernhop: " << error << "\n";
        return kBadData;
    }
    return status;
}

}  // namespace fh
