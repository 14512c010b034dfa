// One level frame drawn offscreen at 1280 x 720: a screen full of tiles (two layers) and 300 sprites,
// some turned, mirrored or tinted, with the game's own atlases.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer_component.h"
#include "platform/render/sprite_library.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/tilemap.h"

namespace {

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
            for (int i = 0; i < w * h; ++i) gids[i] = 1 + (i * 7 + layer * 3) % 24;
            auto* map = engine.CreateObject("tiles")->AddComponent<fh::Tilemap>();
            map->transform().SetPosition({0, 9, 0});
            map->sortingLayerName = layer == 0 ? "Background" : "Ground";
            map->Configure("sprites/tiles_world1.png", 32, 32, 8, 1, w, h, gids);
        }
        const char* frames[] = {"mushroom/walk/0", "frog/sit/0", "bat/fly/1", "coin/spin/2", "hero/run/1", "bee/fly/0"};
        for (int i = 0; i < sprites; ++i) {
            fh::GameObject* o = engine.CreateObject("sprite");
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
    level.render->Render();
    fh::DrawList list;
    fh::DrawContext ctx;
    ctx.textures = &level.render->textures();
    ctx.list = &list;
    ctx.view = fh::Camera::main()->MakeView(1280, 720);
    for (auto _ : state) {
        list.Clear();
        for (fh::RendererComponent* r : fh::RendererComponent::Active()) r->Draw(ctx);
        list.Submit(nullptr);
        benchmark::DoNotOptimize(list.quadCount());
    }
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
