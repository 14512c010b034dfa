// One level frame drawn offscreen at 1280 x 720: a screen full of tiles (two layers) and 300 sprites,
// some turned, mirrored or tinted, with the game's own atlases; then the shipped scenes as the game draws them
// standing (Level1, Level20, Level40, Home), with their draw calls and the textures they use.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include <string>

#include "level/GameClasses.h"
#include "platform/app/engine_classes.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/input/input_system.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/scene_manager.h"
#include "platform/store/prefs.h"
#include "platform/store/settings_store.h"
#include "platform/ui/ui_system.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer_component.h"
#include "platform/render/sprite_library.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/tilemap.h"

namespace {

// A made-up level with fixed contents. When Open fails, the constructor returns with render set
// but no camera, tiles or sprites, so a benchmark must test window().isOpen() before it draws.
struct Level {
    fh::Engine engine;
    std::shared_ptr<fh::RenderSystem> render;

    explicit Level(int sprites, bool gpu = false) {
        fh::WindowConfig config;
        config.offscreen = true;  // 1280 x 720
        config.offscreenAccelerated = gpu;
        render = std::make_shared<fh::RenderSystem>(config);
        if (!render->Open()) return;
        engine.AddSystem(render);
        auto* cam = engine.CreateObject("Main Camera")->AddComponent<fh::Camera>();
        cam->transform().SetPosition({20, 3, -10});
        // Two layers (ground and decoration) 200 x 12 tiles, 18 x 10 of them on screen.
        for (int layer = 0; layer < 2; ++layer) {
            const int w = 200, h = 12;
            std::vector<std::uint32_t> gids(w * h);
            // Ids run from 1 to 24 and never hit 0, which Tiled keeps for an empty cell. Since 7
            // and 24 share no factor, 24 cells in a row use 24 different tiles. The layer term
            // shifts the pattern: cell 0 is tile 1 on the first layer and 4 on the second.
            for (int i = 0; i < w * h; ++i) gids[i] = 1 + (i * 7 + layer * 3) % 24;
            auto* map = engine.CreateObject("tiles")->AddComponent<fh::Tilemap>();
            map->transform().SetPosition({0, 9, 0});
            map->sortingLayerName = layer == 0 ? "Background" : "Ground";
            map->Configure("sprites/tiles_world1.png", 32, 32, 8, 1, w, h, gids);
        }
        const char* frames[] = {"mushroom/walk/0", "frog/sit/0", "bat/fly/1", "coin/spin/2", "hero/run/1", "bee/fly/0"};
        for (int i = 0; i < sprites; ++i) {
            fh::GameObject* o = engine.CreateObject("sprite");
            // Rows of 30, all placed inside the camera's view: the last sprite, 299, is column 29
            // of row 9, at x 27.95 and y 6.6, while the 18 x 10 view around (20, 3) ends at 29 and
            // 8.
            o->transform().SetPosition({12.f + (i % 30) * 0.55f, -1.5f + (i / 30) * 0.9f, 0});
            if (i % 3 == 0) o->transform().Rotate(0, 180, 0);
            if (i % 7 == 0) o->transform().Rotate(0, 0, 15.f * i);
            auto* s = o->AddComponent<fh::SpriteRenderer>();
            s->sprite = frames[i % 6];
            s->sortingLayerName = i % 2 ? "Default" : "Player";
            if (i % 5 == 0) s->SetColor(fh::Color::Red());
        }
    }
};

void BM_DrawLevelFrame(benchmark::State& state) {
    Level level(300, state.range(0) != 0);
    if (!level.render->window().isOpen() || fh::SpriteLibrary::Empty()) {
        state.SkipWithError("no offscreen renderer or no atlases");
        return;
    }
    level.render->Render();  // textures load outside the timing
    for (auto _ : state) level.render->Render();
    state.SetLabel(level.render->window().accelerated() ? "GPU driver" : "software renderer");
    state.counters["quads"] = level.render->worldList().quadCount();
    state.counters["drawCalls"] = level.render->drawCalls();
}
// Arg 0: SDL's software renderer (what headless screenshots use); 1: the GPU driver when there is one.
BENCHMARK(BM_DrawLevelFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The engine's side alone: gathering, culling and sorting, no SDL submission.
void BM_BuildDrawList(benchmark::State& state) {
    Level level(300);
    if (!level.render->window().isOpen()) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    // Loads the textures before the loop, so the timed draws don't pay for it.
    level.render->Render();
    fh::DrawList list;
    fh::DrawContext ctx;
    ctx.textures = &level.render->textures();
    ctx.list = &list;
    ctx.view = fh::Camera::main()->MakeView(1280, 720);
    for (auto _ : state) {
        // The list outlives the iterations, so without Clear the quads of each pass would add to
        // those of the last.
        list.Clear();
        for (fh::RendererComponent* r : fh::RendererComponent::Active()) r->Draw(ctx);
        list.Submit(nullptr);
        benchmark::DoNotOptimize(list.quadCount());
    }
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMicrosecond);

// A shipped scene as a headless run with a screenshot draws it: loaded, stood in for two seconds, then drawn.
const char* const kScenes[] = {"Level1", "Level20", "Level40", "Home"};

// Sets up the systems a shipped scene runs with, then loads it. There are two early ways out: if
// Open fails, scenes stays null, and if the load fails, no warm-up runs. BM_DrawShippedScene tests
// for both before drawing.
struct Shipped {
    fh::Engine engine;
    std::shared_ptr<fh::RenderSystem> render;
    std::shared_ptr<fh::SceneManager> scenes;

    Shipped(const std::string& name, bool gpu) {
        fh::WindowConfig config;
        config.offscreen = true;
        config.offscreenAccelerated = gpu;
        engine.AddSystem(std::make_shared<fh::InputSystem>(fh::InputSystem::Options{.controllers = false}));
        engine.AddSystem(std::make_shared<fh::PhysicsWorld>());
        engine.AddSystem(std::make_shared<fh::PrefsSystem>(std::make_shared<fh::SettingsStore>()));
        engine.AddSystem(std::make_shared<fh::AudioSystem>(fh::AudioSystem::Options{.openDevice = false}));
        render = std::make_shared<fh::RenderSystem>(config);
        if (!render->Open()) return;
        engine.AddSystem(render);
        engine.AddSystem(std::make_shared<fh::UiSystem>());
        scenes = fh::SceneManager::Install(engine, std::string(FH_SOURCE_DIR) + "/assets");
        scenes->SetFinishLoadsEachFrame(true);
        // PrefsSystem must be in the engine by now, and the number must be set before the load for
        // the level to find it. "Level20" skips five letters and gives 20; "Home" sets nothing.
        if (name.rfind("Level", 0) == 0) fh::Prefs::SetInt("CurrentLevel", std::atoi(name.c_str() + 5));
        if (!scenes->LoadSceneNow(name)) return;
        // Switched on before the warm-up, so that its frames draw too and textures are loaded
        // before timing starts.
        engine.SetRendering(true);
        engine.RunFrames(120, 1.0 / 60.0);
    }
};

void BM_DrawShippedScene(benchmark::State& state) {
    const std::string name = kScenes[state.range(0)];
    Shipped scene(name, state.range(1) != 0);
    // The order matters: scenes is null when the window did not open, so it is tested before
    // ActiveSceneName is called on it.
    if (!scene.render->window().isOpen() || !scene.scenes || scene.scenes->ActiveSceneName().empty()) {
        state.SkipWithError("the scene does not load or draw");
        return;
    }
    // Render alone, without Frame, so game time stands still and each iteration draws the same
    // scene.
    for (auto _ : state) scene.render->Render();
    state.SetLabel(name + (scene.render->window().accelerated() ? ", GPU driver" : ", software renderer"));
    state.counters["quads"] = scene.render->worldList().quadCount();
    state.counters["drawCalls"] = scene.render->drawCalls();
    state.counters["worldCalls"] = scene.render->worldList().drawCalls();
    state.counters["worldTextures"] = scene.render->worldList().textureCount();
}
// Four scenes by two driver choices make eight runs; {2, 1} is Level40 with the GPU asked for. A
// name added to kScenes needs its index here.
BENCHMARK(BM_DrawShippedScene)
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1}})
    ->ArgNames({"scene", "gpu"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

// Written out instead of BENCHMARK_MAIN because the engine's and the game's classes must be
// registered before a benchmark loads a scene that uses them.
int main(int argc, char** argv) {
    fh::RegisterEngineClasses();
    fh::RegisterGameClasses();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
