// Drawing checked by pixels read back from the offscreen frame.
#include <SDL_image.h>

#include <functional>

#include "platform/render/line_renderer.h"
#include "platform/render/screen.h"
#include "platform/render/sorting_layers.h"
#include "platform/render/sprite_library.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture_cache.h"
#include "tests/platform/render/render_fixture.h"

namespace fh::test {
namespace {

// Eight hex digits in the order aarrggbb, so that a failed comparison shows the channels instead
// of one long decimal number.
std::string Hex(std::uint32_t c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%08x", c);
    return buf;
}

// Picks one channel of an ARGB colour: shift 16 is red, 8 green, 0 blue. For example, 0xffff0000
// shifted by 16 and masked gives 0xff.
std::uint8_t Ch(std::uint32_t c, int shift) { return static_cast<std::uint8_t>((c >> shift) & 0xff); }

using DrawTest = RenderTest;

// Mirroring by scale, by a half turn or by flag each swaps the two halves, and doing it twice
// brings them back. The second row checks tint, alpha and rotation in the same frame.
TEST_F(DrawTest, SpriteTintAndMirroring) {
    // Each case sits at its own x; "left"/"right" are the colours just left and right of its centre.
    struct Case {
        const char* what;
        std::function<void(GameObject*)> setup;
        std::uint32_t left, right;
    };
    const Case cases[] = {
        {"plain", [](GameObject*) {}, kRed, kBlue},
        {"negative x scale", [](GameObject* o) { o->transform().SetLocalScale({-1, 1, 1}); }, kBlue, kRed},
        {"half turn about y", [](GameObject* o) { o->transform().Rotate(0, 180, 0); }, kBlue, kRed},
        {"two half turns", [](GameObject* o) { o->transform().Rotate(0, 180, 0), o->transform().Rotate(0, 180, 0); }, kRed, kBlue},
        {"flipX", [](GameObject* o) { o->GetComponent<SpriteRenderer>()->flipX = true; }, kBlue, kRed},
        {"turned and flipX", [](GameObject* o) {
             o->transform().Rotate(0, 180, 0);
             o->GetComponent<SpriteRenderer>()->flipX = true;
         }, kRed, kBlue},
    };
    // Filled in the order of the cases, so that index i means the same entry in both when the
    // pixels are checked.
    std::vector<GameObject*> objs;
    // Six sprites 2.6 apart run from -6.5 to 6.5. Each is one unit wide, so 1.6 units of
    // background separate neighbours, and the outer edges at 7 stay inside the view's half width
    // of 8.89.
    float x = -6.5f;
    for (const Case& c : cases) {
        GameObject* o = MakeSprite(c.what, "t/halves", {x, 2.f, 0});
        // Runs after MakeSprite because the flipX cases look up the SpriteRenderer that it adds.
        c.setup(o);
        objs.push_back(o);
        x += 2.6f;
    }
    GameObject* tinted = MakeSprite("tinted", "t/white", {-3, -2, 0});
    tinted->GetComponent<SpriteRenderer>()->SetColor(Color::Red());
    GameObject* faded = MakeSprite("faded", "t/white", {0, -2, 0});
    faded->GetComponent<SpriteRenderer>()->SetColor({1, 1, 1, 0.5f});
    GameObject* turned = MakeSprite("quarter turn", "t/halves", {3, -2, 0});
    turned->transform().Rotate(0, 0, 90);  // counter-clockwise: the red left half ends up at the bottom
    Draw();

    for (std::size_t i = 0; i < objs.size(); ++i) {
        Vec3 p = objs[i]->transform().position();
        // A quarter unit from the centre is the middle of a half, well away from the seam and from
        // the outer edge.
        EXPECT_EQ(Hex(PixelAtWorld(p.x - 0.25f, p.y)), Hex(cases[i].left)) << cases[i].what;
        EXPECT_EQ(Hex(PixelAtWorld(p.x + 0.25f, p.y)), Hex(cases[i].right)) << cases[i].what;
    }
    EXPECT_EQ(Hex(PixelAtWorld(-3, -2)), Hex(kRed)) << "white frame tinted red";
    std::uint32_t half = PixelAtWorld(0, -2);
    // Half of 255 is 127.5, so a few steps are allowed for rounding in the blend. Red and green
    // must still match exactly, because white fades evenly.
    EXPECT_NEAR(Ch(half, 16), 128, 3) << "alpha 0.5 over black: " << Hex(half);
    EXPECT_EQ(Ch(half, 8), Ch(half, 16));
    // The turned sprite spans y -2.5 to -1.5, so -2.25 and -1.75 are the middles of its lower and
    // upper halves.
    EXPECT_EQ(Hex(PixelAtWorld(3, -2.25f)), Hex(kRed)) << "quarter turn: red below";
    EXPECT_EQ(Hex(PixelAtWorld(3, -1.75f)), Hex(kBlue)) << "quarter turn: blue above";
    EXPECT_EQ(Hex(PixelAtWorld(-4.5f, 0)), Hex(kBlack)) << "background between sprites";
}

// Each case lays a green and a red sprite partly over each other and reads the colour in the
// overlap. The layer decides first, then the order within it, then which was created later.
TEST_F(DrawTest, SortingLayerThenOrderThenCreation) {
    struct Case {
        const char* what;
        const char* firstLayer;
        int firstOrder;
        const char* secondLayer;
        int secondOrder;
        std::uint32_t top;  // first is green, second (created later) red
    };
    const Case cases[] = {
        {"later creation on top", "Default", 0, "Default", 0, kRed},
        {"higher order on top", "Default", 3, "Default", 1, kGreen},
        {"later layer beats order", "Player", -5, "Default", 50, kGreen},
        {"Background under Default", "Background", 0, "Default", 0, kRed},
        {"unknown layer sorts as Default", "Nope", 1, "Default", 0, kGreen},
    };
    float x = -6;
    for (const Case& c : cases) {
        auto* a = MakeSprite("first", "t/green", {x, 0, 0})->GetComponent<SpriteRenderer>();
        // With a at x and b at x + 0.4, both one unit wide, the overlap runs from x - 0.1 to x +
        // 0.5. The later sample at x + 0.2 is its middle, and the next pair 3 units on stays
        // clear.
        auto* b = MakeSprite("second", "t/white", {x + 0.4f, 0, 0})->GetComponent<SpriteRenderer>();
        b->SetColor(Color::Red());
        a->sortingLayerName = c.firstLayer, a->sortingOrder = c.firstOrder;
        b->sortingLayerName = c.secondLayer, b->sortingOrder = c.secondOrder;
        x += 3;
    }
    Draw();
    x = -6;
    for (const Case& c : cases) {
        EXPECT_EQ(Hex(PixelAtWorld(x + 0.2f, 0)), Hex(c.top)) << c.what;
        x += 3;
    }
    EXPECT_TRUE(Debug::Contains("Sorting layer 'Nope' is not in the layer order; drawn with 'Default'."));

    // The order is data: putting Default last lifts the red sprites over the green one in "Player".
    SortingLayers::SetOrder({"Background", "Player", "Default"});
    Draw();
    // The third case stands at -6 + 2 x 3 = 0, so 0.2 is in its overlap, where green was on top in
    // the frame before.
    EXPECT_EQ(Hex(PixelAtWorld(0.2f, 0)), Hex(kRed));
}

TEST_F(DrawTest, DrawsOnlyWhatTheCameraSeesInFewCalls) {
    // Centres run from -7 to -7 + 39 x 0.35 = 6.65, so all 40 are in view. The two frames
    // alternate, so one draw call is possible only because they share an atlas picture.
    for (int i = 0; i < 40; ++i) MakeSprite("on", i % 2 ? "t/green" : "t/white", {-7.f + i * 0.35f, 0, 0});
    // These start at x 30, far beyond the right edge of the view at 8.89.
    for (int i = 0; i < 10; ++i) MakeSprite("off", "t/green", {30.f + i, 0, 0});
    Draw();
    EXPECT_EQ(render->worldList().quadCount(), 40) << "sprites out of view are culled";
    EXPECT_EQ(render->drawCalls(), 1) << "one atlas, one call";

    // Moving the camera brings the far sprites in and the near ones out.
    camera->transform().SetPosition({33, 0, -10});
    Draw();
    // Centred on 33 the view spans about 24.1 to 41.9, which holds the ten sprites at 30 to 39 and
    // none of the first row.
    EXPECT_EQ(render->worldList().quadCount(), 10);

    // A plain-colour line drawn over the sprites: a sprite sorted above it but clear of it joins the first
    // call; one that lies on the line must come after it, in a third call, and shows over it.
    camera->transform().SetPosition({0, 0, -10});
    auto* line = Make("line")->AddComponent<LineRenderer>();
    line->positions = {{-4, 0.4f, 0}, {4, 0.4f, 0}};  // over the top of the row of sprites
    // The line covers y 0.15 to 0.65 while the row of sprites ends at 0.5, so the sample at y 0.3
    // lies on both.
    line->SetWidth(0.5f, 0.5f);
    line->SetColor(Color::Red());
    line->sortingOrder = 1;
    MakeSprite("clear of the line", "t/white", {0, 3, 0})->GetComponent<SpriteRenderer>()->sortingOrder = 2;
    Draw();
    EXPECT_EQ(render->drawCalls(), 2);
    EXPECT_EQ(Hex(PixelAtWorld(0, 3)), Hex(kWhite));
    EXPECT_EQ(Hex(PixelAtWorld(2, 0.3f)), Hex(kRed)) << "the line covers the sprites sorted under it";
    // Spans y 0.3 to 1.3 and x -0.5 to 0.5, so it overlaps the line at (0, 0.4) but leaves the
    // sample at (2, 0.3) red.
    MakeSprite("on the line", "t/white", {0, 0.8f, 0})->GetComponent<SpriteRenderer>()->sortingOrder = 2;
    Draw();
    EXPECT_EQ(render->drawCalls(), 3);
    EXPECT_EQ(Hex(PixelAtWorld(0, 0.4f)), Hex(kWhite)) << "the sprite sorted above the line stays above it";
    EXPECT_EQ(Hex(PixelAtWorld(2, 0.3f)), Hex(kRed));
}

// Three lines at separate heights share one frame: a red to blue blend, a bent line whose joint is
// sampled, and a textured one with repeating tiles.
TEST_F(DrawTest, LineWidthColoursAndTexture) {
    auto* line = Make("rope")->AddComponent<LineRenderer>();
    line->positions = {{-6, -3, 0}, {6, -3, 0}};
    line->SetWidth(0.6f, 0.6f);
    line->startColor = Color::Red();
    line->endColor = Color::Blue();
    auto* bent = Make("bent")->AddComponent<LineRenderer>();
    bent->positions = {{-4, 1, 0}, {0, 3, 0}, {4, 1, 0}};
    bent->SetWidth(0.5f, 0.5f);
    bent->SetColor(Color::Green());
    auto* textured = Make("textured")->AddComponent<LineRenderer>();
    textured->positions = {{-6, -1, 0}, {-2, -1, 0}};
    textured->SetWidth(1, 1);
    textured->material = "t/halves";
    textured->textureMode = "tile";  // 1 world unit per tile: red, blue, red, blue ...
    Draw();

    std::uint32_t start = PixelAtWorld(-5.8f, -3), end = PixelAtWorld(5.8f, -3), mid = PixelAtWorld(0, -3);
    EXPECT_GT(Ch(start, 16), 240) << Hex(start);
    EXPECT_GT(Ch(end, 0), 240) << Hex(end);
    EXPECT_NEAR(Ch(mid, 16), 128, 12) << "colours blend along the length: " << Hex(mid);
    EXPECT_NEAR(Ch(mid, 0), 128, 12) << Hex(mid);
    // Half the width is 0.3, so 0.2 to either side of the centre is on the line and 0.45 is off
    // it.
    EXPECT_EQ(Hex(PixelAtWorld(0, -3.2f)), Hex(PixelAtWorld(0, -2.8f))) << "0.6 wide: both edges inside";
    EXPECT_EQ(Hex(PixelAtWorld(0, -3.45f)), Hex(kBlack)) << "and nothing beyond half the width";
    EXPECT_EQ(Hex(PixelAtWorld(0, 3)), Hex(kGreen)) << "the bend joint is filled";
    EXPECT_EQ(Hex(PixelAtWorld(-2, 2)), Hex(kGreen));
    // Tiles start at the line's first point, x -6: red to -5.5, blue to -5, then red again. The
    // three samples are the middles of those stretches.
    EXPECT_EQ(Hex(PixelAtWorld(-5.75f, -1)), Hex(kRed));
    EXPECT_EQ(Hex(PixelAtWorld(-5.25f, -1)), Hex(kBlue));
    EXPECT_EQ(Hex(PixelAtWorld(-4.75f, -1)), Hex(kRed)) << "tile mode repeats the frame";

    line->SetPositionCount(1);  // fewer than two points: nothing, and no trouble
    Draw();
    EXPECT_EQ(Hex(PixelAtWorld(0, -3)), Hex(kBlack));
}

// Fully opaque pictures are drawn without blending when untinted in alpha: the picture is the same, and the
// texture keeps its blend mode for the next drawing, which may be faded.
TEST_F(DrawTest, OpaquePicturesAreKnownFromTheirPixels) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0xff336699u);
    IMG_SavePNG(s, dir.File("solid.png").c_str());
    // Index 5 is the second pixel of the second row in this 4 x 4 picture. Its colour is unchanged
    // and only its alpha drops to half, so the two files differ in nothing but that.
    static_cast<std::uint32_t*>(s->pixels)[5] = 0x80336699u;
    IMG_SavePNG(s, dir.File("holed.png").c_str());
    SDL_FreeSurface(s);
    const TextureInfo* solid = render->textures().Get(dir.File("solid.png"));
    const TextureInfo* holed = render->textures().Get(dir.File("holed.png"));
    ASSERT_TRUE(solid && holed);
    EXPECT_TRUE(TextureIsOpaque(solid->texture));
    EXPECT_FALSE(TextureIsOpaque(holed->texture)) << "one pixel at half alpha";
    EXPECT_FALSE(TextureIsOpaque(nullptr));

    MakeSprite("s", "t/green", {0, 0, 0});  // the test atlas is opaque
    Draw();
    EXPECT_EQ(Hex(PixelAtWorld(0, 0)), Hex(kGreen));
    // Starts as a mode other than the expected one, so a query that fails to write it cannot pass
    // the check below.
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    const TextureInfo* atlas = render->textures().ForAtlas(SpriteLibrary::FindFrame("t/green")->atlas);
    ASSERT_TRUE(atlas && TextureIsOpaque(atlas->texture));
    SDL_GetTextureBlendMode(atlas->texture, &mode);
    EXPECT_EQ(mode, SDL_BLENDMODE_BLEND);
}

TEST_F(DrawTest, ScreenshotHoldsTheLastFrame) {
    MakeSprite("s", "t/green", {0, 0, 0});
    Draw();
    EXPECT_EQ(Screen::width(), 320);
    EXPECT_EQ(Screen::height(), 180);
    const std::string png = dir.File("shot.png");
    ASSERT_TRUE(CaptureScreenshot(png));
    SDL_Surface* raw = IMG_Load(png.c_str());
    ASSERT_NE(raw, nullptr);
    // A loaded PNG may come in another pixel layout, so it is converted before its pixels are read
    // as ARGB numbers.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    ASSERT_EQ(s->w, 320);
    ASSERT_EQ(s->h, 180);
    // The pitch counts bytes per row, so it is divided by the 4 bytes of a pixel. It is used
    // instead of the width because rows may be padded.
    auto at = [&](int x, int y) { return static_cast<std::uint32_t*>(s->pixels)[y * (s->pitch / 4) + x]; };
    // The sprite is 18 pixels square round the middle of the frame, so (160, 90) is inside it and
    // (10, 10) is background.
    EXPECT_EQ(Hex(at(160, 90)), Hex(kGreen));
    EXPECT_EQ(Hex(at(10, 10)), Hex(kBlack));
    SDL_FreeSurface(s);
    EXPECT_FALSE(CaptureScreenshot(dir.File("no/such/folder/shot.png")));
}

TEST_F(DrawTest, FocusChangesReachTheHandlerOnce) {
    std::vector<bool> seen;
    render->window().SetFocusHandler([&](bool focused) { seen.push_back(focused); });
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    // Without an SDL window the event carries id 0.
    e.window.windowID = render->window().sdlWindow() ? SDL_GetWindowID(render->window().sdlWindow()) : 0;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    render->window().HandleEvent(e);
    SDL_Event bg{};
    bg.type = SDL_APP_WILLENTERBACKGROUND;
    render->window().HandleEvent(bg);  // already paused: no second call
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    render->window().HandleEvent(e);
    // Three events give two calls, since only a change of state is passed on.
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

}  // namespace
}  // namespace fh::test
