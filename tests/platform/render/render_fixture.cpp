/*
 * Builds the offscreen scene in which drawing is checked pixel by pixel, and takes it down again.
 * The constructor writes small pictures and their atlas data to a temporary folder, points the
 * sprite library there, opens the renderer and adds a tagged camera. Draw then steps a frame and
 * copies it, and the pixel lookups read that copy, so a change to the scene shows only after the
 * next Draw.
 */
#include "tests/platform/render/render_fixture.h"

#include <SDL_image.h>

#include <cmath>
#include <fstream>
#include <random>

#include "platform/input/input.h"
#include "platform/render/assets.h"
#include "platform/render/sorting_layers.h"
#include "platform/render/sprite_library.h"
#include "platform/render/sprite_renderer.h"

namespace fh::test {

TempDir::TempDir() {
    std::random_device rd;
    path = std::filesystem::temp_directory_path() / ("fh_render_" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path);
}

TempDir::~TempDir() {
    // The overload with an error code reports a failed removal instead of throwing, which would
    // end the program from inside a destructor.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}

void TempDir::Write(const std::string& name, const std::string& text) const {
    // The temporary stream closes at the end of this statement, so the file is complete when the
    // call returns. Binary mode keeps line ends as given.
    std::ofstream(path / name, std::ios::binary) << text;
}

namespace {
void Fill(SDL_Surface* s, int x, int y, int w, int h, std::uint32_t argb) {
    SDL_Rect r{x, y, w, h};
    SDL_FillRect(s, &r, argb);
}
}  // namespace

void WriteTestArt(const TempDir& dir) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    Fill(s, 0, 0, 8, 8, kWhite);
    Fill(s, 8, 0, 4, 8, kRed);
    Fill(s, 12, 0, 4, 8, kBlue);
    Fill(s, 16, 0, 8, 8, kGreen);
    Fill(s, 24, 0, 4, 4, kRed);
    Fill(s, 28, 0, 4, 4, kGreen);
    Fill(s, 24, 4, 4, 4, kBlue);
    Fill(s, 28, 4, 4, 4, kYellow);
    Fill(s, 32, 0, 8, 8, kRed);
    // Painted after the red square: a 4 x 4 middle inset by 2 leaves the 2 pixel border that the
    // slice values describe.
    Fill(s, 34, 2, 4, 4, kGreen);
    IMG_SavePNG(s, dir.File("test.png").c_str());
    SDL_FreeSurface(s);

    SDL_Surface* t = SDL_CreateRGBSurfaceWithFormat(0, 16, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    Fill(t, 0, 0, 4, 4, kRed);
    Fill(t, 4, 0, 4, 4, kGreen);
    Fill(t, 0, 4, 4, 4, kBlue);
    Fill(t, 4, 4, 4, 4, kYellow);
    Fill(t, 8, 0, 8, 8, kGreen);
    IMG_SavePNG(t, dir.File("tiles.png").c_str());
    SDL_FreeSurface(t);

    dir.Write("test.json", R"({
      "image": "test.png", "pixelsPerUnit": 8,
      "frames": {
        "t/white":  {"x": 0,  "y": 0, "w": 8, "h": 8, "pivotX": 0.5, "pivotY": 0.5},
        "t/halves": {"x": 8,  "y": 0, "w": 8, "h": 8, "pivotX": 0.5, "pivotY": 0.5},
        "t/green":  {"x": 16, "y": 0, "w": 8, "h": 8, "pivotX": 0.5, "pivotY": 0.5},
        "t/quad":   {"x": 24, "y": 0, "w": 8, "h": 8, "pivotX": 0.5, "pivotY": 0.5},
        "t/frame":  {"x": 32, "y": 0, "w": 8, "h": 8, "slice": [2, 2, 2, 2]}
      },
      "clips": {
        "t/cycle": {"frames": ["t/white", "t/green", "t/halves"], "fps": 10, "loop": true},
        "t/once":  {"frames": ["t/white", "t/green", "t/halves"], "fps": 10, "loop": false}
      }
    })");
}

RenderTest::RenderTest() {
    // Reports, input and sorting order are shared between tests, so they are reset before anything
    // here can use them.
    ResetReports();
    Input::Reset();
    SortingLayers::ResetToDefault();
    WriteTestArt(dir);
    SpriteLibrary::SetDirectory(dir.path.string());
    WindowConfig config;
    config.width = 320;
    config.height = 180;
    config.offscreen = true;
    render = std::make_shared<RenderSystem>(config);
    EXPECT_TRUE(render->Open()) << "the offscreen renderer must open headless";
    engine->AddSystem(render);
    engine->SetRendering(true);
    camera = MakeWith<Camera>("Main Camera");
    camera->gameObject()->SetTag("MainCamera");
    camera->backgroundColor = Color::Black();
}

RenderTest::~RenderTest() {
    // The engine goes before the renderer it was given, so scene objects are not left to outlive
    // it.
    engine.reset();
    render.reset();
    SpriteLibrary::SetDirectory("");
}

void RenderTest::Draw() {
    Step();
    ASSERT_TRUE(render->window().ReadPixels(pixels, width, height));
}

std::uint32_t RenderTest::PixelAt(int x, int y) const {
    // Outside the frame, and before the first Draw, the result is 0. That differs from kBlack,
    // which has full alpha, so a stray sample cannot pass as background.
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
}

std::uint32_t RenderTest::PixelAtWorld(float x, float y) const {
    Vec3 s = camera->WorldToScreenPoint({x, y, 0});
    // Screen y counts up from the bottom while pixel rows count down from the top, hence the
    // subtraction: world (0, 2) is screen y 126, so row 54. Flooring sends -0.5 to -1, outside the
    // frame, where a plain cast would give 0.
    return PixelAt(static_cast<int>(std::floor(s.x)), static_cast<int>(std::floor(height - s.y)));
}

GameObject* RenderTest::MakeSprite(const std::string& name, const std::string& frame, Vec3 pos) {
    GameObject* o = Make(name, pos);
    o->AddComponent<SpriteRenderer>()->sprite = frame;
    return o;
}

}  // namespace fh::test
