// Cost of loading a level: its Tiled map and shell read, built as data, and adopted into a live scene.
#include <benchmark/benchmark.h>

#include <string>

#include "level/GameClasses.h"
#include "platform/app/engine_classes.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/scene_loader.h"
#include "platform/scene/scene_manager.h"

namespace {

const std::string kAssets = std::string(FH_SOURCE_DIR) + "/assets";

// Reading and building only: what the loading thread does.
void BM_ReadLevel(benchmark::State& state) {
    fh::SceneLoader loader(kAssets);
    for (auto _ : state) {
        fh::LoadedScene scene = loader.LoadByName("Level1");
        if (!scene.ok()) state.SkipWithError("Level1 does not load");
        benchmark::DoNotOptimize(scene.objects.data());
    }
}
BENCHMARK(BM_ReadLevel)->Unit(benchmark::kMicrosecond);

// The whole switch: read, build, end the old scene, adopt the new one (awake, physics bodies made).
void BM_LoadLevelToAdoptedScene(benchmark::State& state) {
    fh::Engine engine;
    engine.AddSystem(std::make_shared<fh::PhysicsWorld>());
    auto manager = fh::SceneManager::Install(engine, kAssets);
    for (auto _ : state) {
        if (!manager->LoadSceneNow("Level1")) state.SkipWithError("Level1 does not load");
        benchmark::DoNotOptimize(engine.objectCount());
    }
    state.SetLabel(std::to_string(engine.objectCount()) + " objects");
}
BENCHMARK(BM_LoadLevelToAdoptedScene)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    fh::RegisterEngineClasses();
    fh::RegisterGameClasses();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
