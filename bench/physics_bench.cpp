// Cost of a frame with physics: 200 dynamic bodies dropped onto static ground, at 60 frames per second.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/core/engine.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"

namespace {

constexpr int kBodies = 200;
constexpr int kSettleFrames = 300;  // five seconds: the pile has come to rest well before

void BuildPile(fh::Engine& engine) {
    engine.AddSystem(std::make_shared<fh::PhysicsWorld>());
    fh::GameObject* ground = engine.CreateObject("ground");
    ground->transform().SetPosition({0, -0.5f});
    ground->AddComponent<fh::BoxCollider2D>()->size = {40, 1};
    for (int i = 0; i < kBodies; ++i) {
        fh::GameObject* o = engine.CreateObject("crate");
        o->transform().SetPosition({-9.5f + (i % 20) * 1.0f + (i / 20 % 2) * 0.25f, 1.f + (i / 20) * 1.1f});
        o->AddComponent<fh::Rigidbody2D>();
        if (i % 2) o->AddComponent<fh::CircleCollider2D>()->radius = 0.45f;
        else o->AddComponent<fh::BoxCollider2D>()->size = {0.9f, 0.9f};
    }
}

// From the drop until the pile rests: the figure is per 60 fps frame.
void BM_PileSettling(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<fh::Engine>();
        BuildPile(*engine);
        state.ResumeTiming();
        engine->RunFrames(kSettleFrames, 1.0 / 60.0);
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
    state.counters["frame"] = benchmark::Counter(static_cast<double>(kSettleFrames) * state.iterations(),
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetLabel("200 bodies, 300 frames each");
}
BENCHMARK(BM_PileSettling)->Unit(benchmark::kMillisecond);

// The pile at rest (bodies stay awake so contacts keep reporting): one 60 fps frame per iteration.
void BM_PileAtRest(benchmark::State& state) {
    fh::Engine engine;
    BuildPile(engine);
    engine.RunFrames(kSettleFrames, 1.0 / 60.0);
    for (auto _ : state) engine.Frame(1.0 / 60.0);
    state.SetLabel("200 bodies");
}
BENCHMARK(BM_PileAtRest)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
