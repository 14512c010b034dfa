#include <functional>

#include "platform/render/camera.h"
#include "tests/platform/ui/ui_fixture.h"

namespace fh::test {
namespace {

using CanvasTest = UiTest;

void ExpectRect(const UiRect::Pixels& r, float x, float y, float w, float h, const std::string& what) {
    EXPECT_NEAR(r.x, x, 0.05) << what;
    EXPECT_NEAR(r.y, y, 0.05) << what;
    EXPECT_NEAR(r.w, w, 0.05) << what;
    EXPECT_NEAR(r.h, h, 0.05) << what;
}

TEST_F(CanvasTest, AnchoredRectsLandWhereExpectedOnPhonesAndTablets) {
    auto* corner = MakeButton("corner", {{1, 0}, {-40, 40}, {160, 80}})->gameObject()->GetComponent<UiRect>();
    auto* middle = MakeButton("middle", {{0.5f, 0.5f}, {0, 0}, {200, 100}})->gameObject()->GetComponent<UiRect>();
    auto* bar = MakeRect("top bar", {{0.5f, 1}, {0, 0}, {0, 80}})->GetComponent<UiRect>();
    bar->anchorMin = {0, 1};
    bar->anchorMax = {1, 1};
    struct Case {
        int w, h;
        float scale;  // sqrt(w/1280 * h/720): half matching width, half height
    };
    for (const Case& c : {Case{1280, 720, 1.f}, Case{2400, 1080, 1.677051f}, Case{1024, 768, 0.9237604f}}) {
        Screen::SetSize(c.w, c.h);
        Frame();
        const std::string at = std::to_string(c.w) + "x" + std::to_string(c.h);
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5) << at;
        const float s = c.scale;
        ExpectRect(corner->screenRect(), c.w - 200 * s, c.h - 120 * s, 160 * s, 80 * s, "bottom-right button " + at);
        ExpectRect(middle->screenRect(), c.w / 2.f - 100 * s, c.h / 2.f - 50 * s, 200 * s, 100 * s, "centred " + at);
        ExpectRect(bar->screenRect(), 0, 0, c.w, 80 * s, "stretched bar " + at);
    }
    // The blend is a setting: all width or all height.
    Screen::SetSize(1024, 768);
    canvas->matchWidthOrHeight = 0;
    EXPECT_NEAR(canvas->scaleFactor(), 0.8f, 1e-6);
    canvas->matchWidthOrHeight = 1;
    EXPECT_NEAR(canvas->scaleFactor(), 768.f / 720.f, 1e-6);
}

TEST_F(CanvasTest, AWidthThatMustFitShrinksTheLayoutOnPortraitScreensOnly) {
    canvas->minVisibleWidth = 1100;
    canvas->minVisibleHeight = 640;
    auto* page = MakeRect("page", {{0.5f, 0.5f}, {0, 0}, {1100, 470}})->GetComponent<UiRect>();
    struct Case { int w, h; float scale; };
    for (const Case& c : {Case{720, 1280, 720.f / 1100.f}, Case{1080, 2340, 1080.f / 1100.f}, Case{1280, 720, 1.f},
                          Case{1024, 768, 0.9237604f}, Case{2340, 1080, 1.6559f}}) {
        Screen::SetSize(c.w, c.h);
        Frame();
        const std::string at = std::to_string(c.w) + "x" + std::to_string(c.h);
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-3) << at;
        EXPECT_GE(page->screenRect().x, 0.f) << "the page fits across " << at;
        EXPECT_LE(page->screenRect().x + page->screenRect().w, c.w) << at;
    }
}

TEST_F(CanvasTest, ChildrenFollowTheirParentAndItsScale) {
    GameObject* panel = MakeRect("panel", {{0.5f, 0.5f}, {100, 0}, {600, 400}});
    auto* child = MakeRect("close", {{0, 1}, {20, -20}, {100, 50}}, panel)->GetComponent<UiRect>();
    Frame();
    // Panel spans x 440..1040, y (down) 160..560; the child hangs 20 px in from its top-left corner.
    ExpectRect(child->screenRect(), 460, 180, 100, 50, "child of panel");

    panel->transform().SetLocalScale({0.5f, 0.5f, 1});  // a pop animation, scaled about the panel's centre
    Frame();
    ExpectRect(child->screenRect(), 740 - 150 + 10, 360 - 100 + 10, 50, 25, "child of half-size panel");

    panel->SetActive(false);
    Frame();
    EXPECT_EQ(ui->layout().nodes().size(), 0u) << "a hidden panel takes its children with it";
}

TEST_F(CanvasTest, RectsSitAtTheirWorldPointForGameCode) {
    auto* cam = MakeWith<Camera>("Main Camera", {0, 0, -10});  // 72 pixels per unit at 720 high
    GameObject* icon = MakeRect("Coin icon", {{0, 1}, {100, -60}, {48, 48}});
    Frame();
    EXPECT_NEAR(icon->transform().position().x, -540.f / 72.f, 1e-4);
    EXPECT_NEAR(icon->transform().position().y, 300.f / 72.f, 1e-4);

    // Code that moves the object moves the rect.
    icon->transform().Translate({1, 0, 0});
    Frame();
    EXPECT_NEAR(icon->GetComponent<UiRect>()->screenRect().x, 100 + 72, 0.05);
    cam->transform().SetPosition({5, 0, -10});
    Frame();
    EXPECT_NEAR(icon->GetComponent<UiRect>()->screenRect().x, 172, 0.05) << "the camera moving does not move the UI";
    EXPECT_NEAR(icon->transform().position().x, 5 + (172.f - 640.f) / 72.f, 1e-4);
}

// The layout kept from an earlier frame must be the one a fresh walk of the UI gives now.
void ExpectSameAsFresh(const UiLayout& kept, const std::string& what) {
    UiLayout fresh;
    fresh.Build(Screen::width(), Screen::height(), false);
    ASSERT_EQ(kept.nodes().size(), fresh.nodes().size()) << what;
    for (std::size_t i = 0; i < kept.nodes().size(); ++i) {
        const UiNode &k = kept.nodes()[i], &f = fresh.nodes()[i];
        EXPECT_TRUE(k.object == f.object && k.rect == f.rect && k.image == f.image && k.button == f.button &&
                    k.control == f.control)
            << what << ": node " << i << " (" << f.object->name() << ")";
        ExpectRect(k.screen, f.screen.x, f.screen.y, f.screen.w, f.screen.h, what + ": " + f.object->name());
    }
}

TEST_F(CanvasTest, TheLayoutKeptBetweenFramesFollowsEveryChangeToTheUi) {
    GameObject* panel = MakeRect("panel", {{0.5f, 0.5f}, {0, 0}, {600, 400}});
    UiButton* b = MakeButton("button", {{0.5f, 0.5f}, {0, 0}, {100, 100}}, panel);  // centred: 590..690 across
    auto* rect = b->gameObject()->GetComponent<UiRect>();
    auto* image = b->gameObject()->GetComponent<UiImage>();
    GameObject* shelf = MakeRect("shelf", {{0, 0}, {0, 0}, {10, 10}});
    shelf->SetActive(false);
    UiButton* spare = MakeButton("spare", {{0, 0}, {100, 100}, {100, 100}}, shelf);  // 100..200 across, 520..620 down
    Canvas* front = MakeWith<Canvas>("front canvas");  // later, so over the first canvas
    UiButton* cover = MakeButton("cover", {{0.5f, 0.5f}, {0, 200}, {100, 100}}, front->gameObject());  // y 110..210
    UiButton* under = MakeButton("under", {{0.5f, 0.5f}, {0, 200}, {100, 100}});  // the same place, first canvas
    UiButton* added = nullptr;
    UiLayout drawn;  // as the drawing keeps its own, without world points
    Frame();
    drawn.Update(Screen::width(), Screen::height(), false);
    ASSERT_EQ(ui->HitTest({640, 360}), b);

    // Each change builds on the ones before it.
    struct Case {
        const char* change;
        std::function<void()> apply;
        Vec2 at;                             // a point to ask after the next frame
        std::function<Component*()> expect;  // what takes a pointer there
        int frames = 1;                      // a destroyed object goes at the end of its frame
    };
    const Case cases[] = {
        {"moved", [&] { rect->anchoredPosition = {300, 0}; }, {940, 360}, [&] { return b; }},
        {"moved away", [] {}, {640, 360}, [] { return nullptr; }},
        {"resized", [&] { rect->sizeDelta = {300, 100}; }, {800, 360}, [&] { return b; }},
        // The panel shrinks about its centre (640, 360): the button now spans 715..865.
        {"parent scaled", [&] { panel->transform().SetLocalScale({0.5f, 0.5f, 1}); }, {720, 360}, [&] { return b; }},
        {"scaled away", [] {}, {1000, 360}, [] { return nullptr; }},
        {"parent hidden", [&] { panel->SetActive(false); }, {720, 360}, [] { return nullptr; }},
        {"parent shown", [&] { panel->SetActive(true); }, {720, 360}, [&] { return b; }},
        {"button off: its image still blocks", [&] { b->SetEnabled(false); }, {720, 360}, [&] { return image; }},
        {"image off too", [&] { image->SetEnabled(false); }, {720, 360}, [] { return nullptr; }},
        {"moved out of a hidden panel", [&] { spare->gameObject()->SetParent(canvas->gameObject(), false); },
         {150, 570}, [&] { return spare; }},
        {"added", [&] { added = MakeButton("added", {{1, 1}, {-100, -100}, {100, 100}}); }, {1130, 150},
         [&] { return added; }},
        {"destroyed", [&] { engine->Destroy(added->gameObject()); }, {1130, 150}, [] { return nullptr; }, 2},
        {"front canvas on top", [] {}, {640, 160}, [&] { return cover; }},
        {"sorting order", [&] { canvas->sortingOrder = 1; }, {640, 160}, [&] { return under; }},
        {"screen doubled", [] { Screen::SetSize(2560, 1440); }, {300, 1140}, [&] { return spare; }},
        {"canvas scales to its width", [&] { canvas->matchWidthOrHeight = 0; canvas->referenceWidth = 2560; },
         {150, 1290}, [&] { return spare; }},
    };
    for (const Case& c : cases) {
        c.apply();
        Step(c.frames);
        EXPECT_EQ(ui->HitTest(c.at), c.expect()) << c.change;
        ExpectSameAsFresh(ui->layout(), c.change);
        drawn.Update(Screen::width(), Screen::height(), false);
        ExpectSameAsFresh(drawn, std::string("drawn, ") + c.change);
    }

    // Nothing changes: the UI is not walked again, frame after frame.
    const int walks = ui->layout().walks();
    Frame();
    Frame();
    EXPECT_EQ(ui->layout().walks(), walks);
    // A finger on a part that moved after the last walk presses it in the frame it lands.
    auto* spareRect = spare->gameObject()->GetComponent<UiRect>();
    spareRect->anchoredPosition = {400, 400};  // 1 px per reference pixel now: 400..500 across, 940..1040 down
    pointers.Press(1, {450, 990});
    Frame();
    EXPECT_TRUE(spare->isPressed());
}

TEST_F(CanvasTest, KeptRectsStayAtTheirWorldPointsWhileTheCameraAndTheirParentsMove) {
    auto* cam = MakeWith<Camera>("Main Camera", {0, 0, -10});  // 72 pixels per unit at 720 high
    GameObject* panel = MakeRect("HUD", {{0, 1}, {0, 0}, {400, 200}});
    panel->GetComponent<UiRect>()->pivot = {0, 1};
    GameObject* icon = MakeRect("Coin icon", {{0, 1}, {100, -60}, {48, 48}}, panel);
    Frame();
    const int walks = ui->layout().walks();
    // The icon's pivot sits at pixel (100, 60): its world point is that pixel as the camera sees it.
    auto expectAtPixel = [&](Vec2 camera, const std::string& what) {
        EXPECT_NEAR(icon->transform().position().x, camera.x + (100.f - 640.f) / 72.f, 1e-4) << what;
        EXPECT_NEAR(icon->transform().position().y, camera.y + (360.f - 60.f) / 72.f, 1e-4) << what;
    };
    for (int i = 1; i <= 3; ++i) {
        cam->transform().SetPosition({1.5f * i, -0.5f * i, -10});
        Frame();
        expectAtPixel({1.5f * i, -0.5f * i}, "camera step " + std::to_string(i));
    }
    EXPECT_EQ(ui->layout().walks(), walks) << "a camera that follows the hero does not walk the UI again";

    // Placing again by a fresh walk changes nothing, to the last bit.
    const Vec3 panelAt = panel->transform().position(), iconAt = icon->transform().position();
    UiLayout().Build(Screen::width(), Screen::height(), true);
    EXPECT_EQ(panel->transform().position(), panelAt);
    EXPECT_EQ(icon->transform().position(), iconAt);

    canvas->transform().SetPosition({20, 20, 0});  // code moves the canvas's object: its rects go back in place
    Frame();
    expectAtPixel({4.5f, -1.5f}, "canvas object moved");
    EXPECT_NEAR(icon->GetComponent<UiRect>()->screenRect().x, 100, 0.05) << "the rect did not move on screen";
}

}  // namespace
}  // namespace fh::test
