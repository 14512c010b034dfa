#include "platform/app/runner.h"

#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/app/demo_scene.h"
#include "platform/app/options.h"
#include "platform/app/replay_system.h"
#include "platform/app/report.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/input/input.h"
#include "platform/physics/physics_world.h"
#include "platform/store/prefs.h"

namespace fh {

namespace {

constexpr int kBadArguments = 2;
constexpr int kBadData = 3;

// Advances the input state once a frame (after any scripted events were fed).
class InputFrame : public EngineSystem {
public:
    void BeginFrame() override { Input::BeginFrame(); }
};

bool ReadFile(const std::string& path, std::string* text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    *text = ss.str();
    return true;
}

}  // namespace

int RunGame(const std::vector<std::string>& args) {
    std::string error;
    auto parsed = ParseOptions(args, &error);
    if (!parsed) {
        std::cerr << "fernhop: " << error << "\n";
        return kBadArguments;
    }
    const RunOptions& opt = *parsed;
    if (opt.help) {
        std::cout << UsageText();
        return 0;
    }
    if (opt.version) {
        std::cout << "fernhop " << FH_VERSION << "\n";
        return 0;
    }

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
    Debug::SetEcho(!opt.headless);
    Input::Reset();
    Random::Seed(opt.seedGiven ? opt.seed : 0);
    Engine engine;

    auto store = std::make_shared<SettingsStore>();
    store->Open(SettingsStore::DefaultPath(opt.storePath));
    if (!script.empty()) engine.AddSystem(std::make_shared<ReplaySystem>(std::move(script)));
    engine.AddSystem(std::make_shared<InputFrame>());
    engine.AddSystem(std::make_shared<PhysicsWorld>());
    engine.AddSystem(std::make_shared<PrefsSystem>(store));

    RunReport report;
    std::string scene = opt.scene.empty() ? "Demo" : opt.scene;
    if (scene == "Demo" || scene == "demo") {
        BuildDemoScene(engine);
        report.sceneLoads.push_back({0, "Demo"});
        report.finalScene = "Demo";
    } else {
        std::cerr << "fernhop: unknown scene '" << scene << "'\n";
        return kBadData;
    }

    long long frames = opt.frames < 0 ? 600 : opt.frames;
    for (long long i = 0; i < frames; ++i) engine.Frame(opt.frameDt);
    report.frames = frames;
    store->Save();
    report.store = store->All();

    if (!opt.reportPath.empty() && !WriteRunReport(opt.reportPath, report, engine, &error)) {
        std::cerr << "fernhop: " << error << "\n";
        return kBadData;
    }
    return 0;
}

}  // namespace fh
