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

}  // namespace
}  // namespace fh::test
