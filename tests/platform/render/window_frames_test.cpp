// A window's frames go straight to the screen; only a frame that is to be read (a screenshot) goes through the
// frame texture. Checked on SDL's dummy video driver, whose window takes the software renderer.
#include <SDL_image.h>

#include <filesystem>
#include <functional>

#include "platform/render/sorting_layers.h"
#include "platform/render/sprite_library.h"
#include "platform/render/sprite_renderer.h"
#include "tests/platform/render/render_fixture.h"

namespace fh::test {
namespace {

class WindowFramesTest : public SceneTest {
protected:
    void SetUp() override {
        SortingLayers::ResetToDefault();
        WriteTestArt(dir);
        SpriteLibrary::SetDirectory(dir.path.string());
        WindowConfig config;
        config.width = 160;
        config.height = 90;
        config.vsync = false;
        render = std::make_shared<RenderSystem>(config);
        if (!render->Open()) GTEST_SKIP() << "no window on this video driver";
        engine->AddSystem(render);
        engine->SetRendering(true);
        auto* cam = MakeWith<Camera>("Main Camera");
        cam->gameObject()->SetTag("MainCamera");
        cam->backgroundColor = Color::Black();
        sprite = Make("s")->AddComponent<SpriteRenderer>();
        sprite->sprite = "t/green";
    }
    void TearDown() override {
        engine.reset();
        render.reset();
        SpriteLibrary::SetDirectory("");
    }
    // The colour in the middle of a saved picture, and its size.
    std::uint32_t Middle(const std::string& png, int* w = nullptr) {
        SDL_Surface* raw = IMG_Load(png.c_str());
        if (!raw) return 0;
        SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(raw);
        if (w) *w = s->w;
        const std::uint32_t c = static_cast<std::uint32_t*>(s->pixels)[(s->h / 2) * (s->pitch / 4) + s->w / 2];
        SDL_FreeSurface(s);
        return c;
    }

    TempDir dir;
    std::shared_ptr<RenderSystem> render;
    SpriteRenderer* sprite = nullptr;
};

TEST_F(WindowFramesTest, FramesGoStraightToTheWindowUnlessKept) {
    ASSERT_FALSE(render->window().offscreen());
    Step();
    EXPECT_FALSE(render->window().frameKept());
    std::vector<std::uint32_t> px;
    int w = 0, h = 0;
    EXPECT_FALSE(render->window().ReadPixels(px, w, h)) << "a frame shown straight is not there to read";

    render->KeepNextFrame();
    Step();
    ASSERT_TRUE(render->window().frameKept());
    ASSERT_TRUE(render->window().ReadPixels(px, w, h));
    EXPECT_EQ(px[static_cast<std::size_t>(h / 2 * w + w / 2)], kGreen);
    sprite->sprite = "t/white";  // a new picture, so the next frame is drawn
    Step();
    EXPECT_FALSE(render->window().frameKept()) << "keeping is for one frame";
    EXPECT_EQ(render->framesRendered(), 3);
}

TEST_F(WindowFramesTest, ScreenshotAfterTheLastFrameShowsThatFrame) {
    Step();
    const std::string png = dir.File("last.png");
    ASSERT_TRUE(render->CaptureScreenshot(png));
    int w = 0;
    EXPECT_EQ(Middle(png, &w), kGreen);
    EXPECT_EQ(w, 160);
    EXPECT_EQ(render->framesRendered(), 1) << "drawing the picture again is not a frame";
}

TEST_F(WindowFramesTest, PictureAskedForDuringAFrameIsTakenAsThatFrameIsDrawn) {
    Step();
    const std::string png = dir.File("asked.png");
    ASSERT_TRUE(render->RequestScreenshot(png));
    EXPECT_FALSE(std::filesystem::exists(png)) << "taken when the frame is drawn, not before";
    sprite->sprite = "t/white";  // what this frame shows
    Step();
    EXPECT_EQ(Middle(png), kWhite);
    sprite->sprite = "t/green";
    Step();
    EXPECT_FALSE(render->window().frameKept()) << "only the frame with the picture went through the texture";

    EXPECT_FALSE(render->RequestScreenshot(dir.File("no/such/folder/shot.png")));
    bool logged = false;
    for (const LogLine& l : Debug::Lines()) logged |= l.text.find("no folder") != std::string::npos;
    EXPECT_TRUE(logged);
}

// An overlay that draws a rectangle with SDL itself, as the adverts do: red, or blue once it says its picture.
struct DirectOverlay : RenderOverlay {
    void DrawOverlay(DrawContext& ctx) override {
        const SDL_Rect r{0, 0, 4, 4};
        SDL_SetRenderDrawColor(ctx.renderer, picture ? 0 : 255, 0, picture ? 255 : 0, 255);
        SDL_RenderFillRect(ctx.renderer, &r);
    }
    std::uint64_t DirectPicture() const override { return picture; }
    std::uint64_t picture = 0;
};

TEST_F(WindowFramesTest, AFrameOfThePictureTheWindowShowsIsNotPresentedAgain) {
    Step();
    Step();
    EXPECT_EQ(render->framesRendered(), 2);
    EXPECT_EQ(render->framesPresented(), 1) << "nothing changed: the window already shows it";

    // Whatever changes the picture, or may have wiped what the window shows, brings a presented frame.
    SDL_Event exposed{};
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.windowID = SDL_GetWindowID(render->window().sdlWindow());
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    const struct {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"another sprite", [&] { sprite->sprite = "t/white"; }},
        {"a moved sprite", [&] { sprite->transform().SetPosition({0.5f, 0, 0}); }},
        {"a tint", [&] { sprite->SetColor(Color::Red()); }},
        {"the background", [&] { Camera::main()->backgroundColor = Color::White(); }},
        {"the textures made again", [&] { render->textures().Clear(); }},
        {"the window exposed", [&] { render->window().HandleEvent(exposed); }},
    };
    for (const auto& c : cases) {
        const std::int64_t before = render->framesPresented();
        c.change();
        Step();
        EXPECT_EQ(render->framesPresented(), before + 1) << c.what;
        Step();
        EXPECT_EQ(render->framesPresented(), before + 1) << c.what << ", then nothing";
    }

    // A picture asked for after frames that were not presented is still the one on the screen.
    sprite->sprite = "t/green";
    sprite->SetColor(Color::White());
    Step();
    Step();
    render->KeepNextFrame();
    Step();
    std::vector<std::uint32_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(render->window().ReadPixels(px, w, h));
    EXPECT_EQ(px[static_cast<std::size_t>(h / 2 * w + w / 2)], kGreen);

    // Drawing with SDL outside the lists is compared by the mark of the overlay's picture; without one, every
    // frame is presented.
    DirectOverlay direct;
    render->AddOverlay(&direct);
    std::int64_t before = render->framesPresented();
    Step();
    Step();
    EXPECT_EQ(render->framesPresented(), before + 2);
    direct.picture = 7;
    Step();
    Step();
    EXPECT_EQ(render->framesPresented(), before + 3) << "the same picture again";
    direct.picture = 8;
    Step();
    EXPECT_EQ(render->framesPresented(), before + 4);
    render->KeepNextFrame();
    Step();
    ASSERT_TRUE(render->window().ReadPixels(px, w, h));
    EXPECT_EQ(px[0], kBlue) << "drawn over the world";
    EXPECT_EQ(px[static_cast<std::size_t>(h / 2 * w + w / 2)], kGreen);
    render->RemoveOverlay(&direct);
}

}  // namespace
}  // namespace fh::test
