#include "platform/render/tilemap.h"

#include "platform/render/parallax_layer.h"
#include "tests/platform/render/render_fixture.h"

namespace fh::test {
namespace {

using TileTest = RenderTest;
constexpr std::uint32_t H = Tilemap::kFlipH, V = Tilemap::kFlipV, D = Tilemap::kFlipD;

TEST_F(TileTest, DrawsOnlyVisibleTilesWithFlipsHonoured) {
    // Tile 1 (gid 1) is the quadrant tile: red TL, green TR, blue BL, yellow BR. 8 px = 1 world unit.
    struct Case {
        const char* what;
        std::uint32_t gid;
        std::uint32_t tl, tr, bl, br;
    };
    const Case cases[] = {
        {"plain", 1, kRed, kGreen, kBlue, kYellow},
        {"horizontal", 1 | H, kGreen, kRed, kYellow, kBlue},
        {"vertical", 1 | V, kBlue, kYellow, kRed, kGreen},
        {"both", 1 | H | V, kYellow, kBlue, kGreen, kRed},
        {"diagonal (transpose)", 1 | D, kRed, kBlue, kGreen, kYellow},
        {"diagonal + horizontal: a quarter turn clockwise", 1 | D | H, kBlue, kRed, kYellow, kGreen},
    };
    // One row, every other cell used; the map is far wider than the view.
    const int width = 400;
    std::vector<std::uint32_t> gids(width, 0);
    for (std::size_t i = 0; i < std::size(cases); ++i) gids[2 * i] = cases[i].gid;
    gids[width - 1] = 2;
    auto* map = Make("layer", {-7, 0.5f, 0})->AddComponent<Tilemap>();
    ASSERT_TRUE(map->Configure(dir.File("tiles.png"), 8, 8, 2, 1, width, 1, gids));
    map->pixelsPerUnit = 8;
    Draw();
    EXPECT_EQ(map->drawnTiles(), static_cast<int>(std::size(cases))) << "only the visible, non-empty cells";
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const float x = -7.f + 2.f * i;  // cell i*2 spans [x, x+1] by [-0.5, 0.5]
        EXPECT_EQ(PixelAtWorld(x + 0.25f, 0.25f), c.tl) << c.what;
        EXPECT_EQ(PixelAtWorld(x + 0.75f, 0.25f), c.tr) << c.what;
        EXPECT_EQ(PixelAtWorld(x + 0.25f, -0.25f), c.bl) << c.what;
        EXPECT_EQ(PixelAtWorld(x + 0.75f, -0.25f), c.br) << c.what;
    }
    EXPECT_EQ(map->gid(0, 0), 1u);
    EXPECT_EQ(map->gid(width, 0), 0u);

    camera->transform().SetPosition({-7.f + width - 1, 0, -10});
    Draw();
    EXPECT_EQ(map->drawnTiles(), 1);
    EXPECT_EQ(PixelAtWorld(-7.f + width - 0.5f, 0), kGreen) << "gid 2 is the second tile of the grid";
}

TEST_F(TileTest, ConfigureRefusesMismatchedCounts) {
    auto* map = Make("layer")->AddComponent<Tilemap>();
    ASSERT_TRUE(map->Configure("tiles.png", 8, 8, 2, 1, 2, 2, {1, 2, 0, 1}));
    EXPECT_FALSE(map->Configure("tiles.png", 8, 8, 2, 1, 3, 2, {1, 2, 0, 1}));
    EXPECT_EQ(map->mapWidth, 2) << "the old layer stays";
    EXPECT_EQ(map->gid(1, 0), 2u);
    EXPECT_TRUE(Debug::Contains(
        "Tilemap on 'layer': Configure got 4 tiles for a 3 x 2 layer (tile 8 x 8, 2 columns); layer left unchanged"));
}

TEST_F(TileTest, ParallaxCoversTheViewAndScrollsSlower) {
    auto* far = Make("far")->AddComponent<ParallaxLayer>();
    far->image = "t/halves";  // fit to the view height: a 10 x 10 square, repeated sideways
    far->scrollFactor = 0.5f;
    far->sortingLayerName = "Background";
    for (float camX : {0.f, 3.f, 123.4f, -57.f}) {
        camera->transform().SetPosition({camX, 0, -10});
        Draw();
        EXPECT_GE(far->drawnTiles(), 2) << camX;
        for (int px = 0; px < width; px += 7) EXPECT_NE(PixelAt(px, 90), kBlack) << "gap at camera x " << camX << " px " << px;
    }
    // The seam between two copies (red after blue) moves at half the camera's speed.
    auto seamX = [&] {
        for (int px = 1; px < width; ++px)
            if (PixelAt(px - 1, 90) == kBlue && PixelAt(px, 90) == kRed) return px;
        return -1;
    };
    camera->transform().SetPosition({0, 0, -10});
    Draw();
    const int before = seamX();
    camera->transform().SetPosition({2, 0, -10});
    Draw();
    const int after = seamX();
    ASSERT_GE(before, 0);
    EXPECT_NEAR(before - after, 18, 1) << "2 units of camera move = 1 unit of layer move on screen (18 px)";
}

// A boss arena put its background point 12 units above the floor: the sky and hills must still fill the view,
// wherever the camera looks, and a layer that scrolls vertically is anchored at its point.
TEST_F(TileTest, ABackgroundFillsTheViewWhereverItsPointIsPlaced) {
    for (float pointY : {0.f, 12.f, -30.f}) {
        auto* sky = Make("sky", {16, pointY, 0})->AddComponent<ParallaxLayer>();
        sky->image = "t/halves";
        sky->scrollFactor = 0.f;
        for (float camY : {0.f, 2.5f, 9.f}) {
            camera->transform().SetPosition({16, camY, -10});
            Draw();
            for (int py : {1, height / 2, height - 2})
                EXPECT_NE(PixelAt(width / 2, py), kBlack) << "point at y " << pointY << ", camera y " << camY << ", px row " << py;
        }
        sky->gameObject()->SetActive(false);
    }
    // Scrolling vertically at 1 (with the world), the layer's middle sits at its point.
    auto* fixed = Make("fixed", {0, 3, 0})->AddComponent<ParallaxLayer>();
    fixed->image = "t/halves";
    fixed->scrollFactorY = 1.f;
    fixed->sortingOrder = 5;
    camera->transform().SetPosition({0, 3 + 5.f + 1.f, -10});  // the layer's top edge is 1 unit below the view's middle
    Draw();
    EXPECT_EQ(PixelAt(width / 2, 2), kBlack) << "above a world-fixed layer there is nothing";
}

}  // namespace
}  // namespace fh::test
