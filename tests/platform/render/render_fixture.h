#pragma once
// A headless scene that really draws: an offscreen frame of 320 x 180 pixels, a main camera of size 5
// (18 pixels per world unit) and a small atlas of flat-coloured 8 x 8 frames (1 x 1 world unit each).
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "tests/support/scene_fixture.h"

namespace fh::test {

/// ARGB colours of the test atlas.
constexpr std::uint32_t kRed = 0xffff0000u, kGreen = 0xff00ff00u, kBlue = 0xff0000ffu, kWhite = 0xffffffffu,
                        kYellow = 0xffffff00u, kBlack = 0xff000000u;

/// A fresh folder under the temp directory, removed with the object.
struct TempDir {
    TempDir();
    ~TempDir();
    std::string File(const std::string& name) const { return (path / name).string(); }
    void Write(const std::string& name, const std::string& text) const;
    std::filesystem::path path;
};

/// Writes test.png + test.json into dir:
///   "t/white", "t/green" flat; "t/halves" red left, blue right;
///   "t/quad" quadrants red (top-left), green (top-right), blue (bottom-left), yellow (bottom-right);
///   "t/frame" a 2-pixel red border round a green middle, with 9-slice borders of 2;
///   clip "t/cycle" = white, green, halves at 10 fps, looping; "t/once" the same, not looping.
/// Also tiles.png: a 2 x 1 grid of 8 x 8 tiles, tile 0 = the quadrants, tile 1 = flat green.
void WriteTestArt(const TempDir& dir);

class RenderTest : public SceneTest {
protected:
    RenderTest();
    ~RenderTest() override;

    /// Steps one frame and reads the frame back.
    void Draw();
    std::uint32_t PixelAt(int x, int y) const;
    /// The pixel under a world point.
    std::uint32_t PixelAtWorld(float x, float y) const;
    GameObject* MakeSprite(const std::string& name, const std::string& frame, Vec3 pos);

    TempDir dir;
    std::shared_ptr<RenderSystem> render;
    Camera* camera = nullptr;
    std::vector<std::uint32_t> pixels;
    int width = 0, height = 0;
};

}  // namespace fh::test
