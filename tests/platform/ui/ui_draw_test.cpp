// The UI drawn over the world, checked by pixels of the offscreen frame (320 x 180, canvas scale 1).
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/onscreen_button.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_text.h"
#include "platform/render/sprite_renderer.h"
#include "tests/platform/render/render_fixture.h"

namespace fh::test {
namespace {

// Adds the UI system and a canvas to the render fixture, so that a test can place parts by pixel,
// draw, and compare single pixels of the result.
class UiDrawTest : public RenderTest {
protected:
    UiDrawTest() {
        engine->AddSystem(std::make_shared<UiSystem>());
        canvas = MakeWith<Canvas>("Canvas");
        // With the reference size equal to the frame size the canvas scale is 1, so layout units
        // in these tests are pixels.
        canvas->referenceWidth = 320;
        canvas->referenceHeight = 180;
    }
    /// A rect by its top-left corner and size in pixels.
    GameObject* MakeAt(const std::string& name, float x, float y, float w, float h) {
        GameObject* o = Make(name, {}, canvas->gameObject());
        auto* r = o->AddComponent<UiRect>();
        // Anchor and pivot both sit at the parent's top-left corner. Layout y runs up and pixel y
        // runs down, hence the minus: a y of 60 becomes -60.
        r->anchorMin = r->anchorMax = r->pivot = {0, 1};
        r->anchoredPosition = {x, -y};
        r->sizeDelta = {w, h};
        return o;
    }
    // The right and bottom bounds are excluded, so 0 to 100 checks columns 0..99. Only exact
    // matches count; a blended edge pixel is not found.
    bool AnyIn(int x0, int y0, int x1, int y1, std::uint32_t colour) const {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (PixelAt(x, y) == colour) return true;
        return false;
    }
    Canvas* canvas = nullptr;
};

TEST_F(UiDrawTest, TextIsDrawnInItsRectAndRenderedOnlyWhenItChanges) {
    MakeSprite("world", "t/green", {0, 0, 0});  // the UI goes over the world
    // The rect spans 100..220 across and 60..120 down, so its centre is pixel (160, 90).
    auto* text = MakeAt("label", 100, 60, 120, 60)->AddComponent<UiText>();
    text->text = "\u2588\u2588";  // two full blocks: solid ink to test pixels against
    text->fontSize = 40;
    text->color = Color::Red();
    Draw();
    EXPECT_EQ(text->renderCount(), 1);
    EXPECT_EQ(PixelAt(160, 90), kRed) << "centred in its rect, over the sprite";
    EXPECT_FALSE(AnyIn(0, 0, 100, 180, kRed)) << "nothing left of the rect";
    EXPECT_FALSE(AnyIn(220, 0, 320, 180, kRed)) << "nothing right of it";
    EXPECT_GT(text->renderedWidth(), 20);

    Draw();
    text->color = Color::Blue();  // recolouring reuses the rendered text
    Draw();
    // Three draws and one recolouring have passed, and the text was still rendered only once.
    EXPECT_EQ(text->renderCount(), 1);
    EXPECT_EQ(PixelAt(160, 90), kBlue);

    // Text and alignment both change before a single draw, which costs one more rendering.
    text->SetText("\u2588");
    text->alignment = "MiddleLeft";
    Draw();
    EXPECT_EQ(text->renderCount(), 2);
    EXPECT_TRUE(AnyIn(100, 85, 106, 95, kBlue)) << "left-aligned ink starts at the rect's left edge";
    EXPECT_FALSE(AnyIn(150, 60, 220, 120, kBlue)) << "one block is narrower than two";

    // The field is cleared directly, not through SetText, and the next draw must still follow it.
    text->text.clear();
    Draw();
    EXPECT_FALSE(AnyIn(100, 60, 220, 120, kBlue)) << "empty text draws nothing";
}

TEST_F(UiDrawTest, ImagesSliceTintAndHideWithTheirPanel) {
    GameObject* panel = MakeAt("panel", 20, 20, 100, 100);
    auto* frame = panel->AddComponent<UiImage>();
    frame->sprite = "t/frame";  // 2 px red border around green, slice borders of 2
    // The panel starts at x 20 and its border is 2 * 5 = 10 px wide, so x 25 falls in the border
    // and x 35 in the middle.
    frame->borderScale = 5;     // borders 10 px on screen
    auto* plain = MakeAt("plain", 200, 20, 100, 100)->AddComponent<UiImage>();
    plain->sprite = "t/frame";
    // This image starts at x 200, so its border reaches x 225: 215 is red and 230 is green.
    plain->sliced = false;      // stretched whole: the border becomes 25 px
    auto* button = MakeAt("button", 200, 140, 60, 30)->AddComponent<UiButton>();
    button->gameObject()->AddComponent<UiImage>()->color = Color::White();
    Draw();
    EXPECT_EQ(PixelAt(25, 70), kRed) << "inside the sliced border";
    EXPECT_EQ(PixelAt(35, 70), kGreen) << "past the 10 px border: the stretched middle";
    EXPECT_EQ(PixelAt(119, 119), kRed) << "bottom-right corner";
    EXPECT_EQ(PixelAt(215, 70), kRed) << "unsliced: the border scales with the picture";
    EXPECT_EQ(PixelAt(230, 70), kGreen);
    EXPECT_EQ(PixelAt(230, 155), kWhite);

    frame->color = {1, 1, 1, 0.5f};
    button->interactable = false;  // disabled tint: 0.78 grey at half alpha over black
    Draw();
    // Red sits in bits 16 to 23, and half of 255 is about 128. The button below is grey, equal in
    // every channel, so its low byte is enough: 0.78 * 0.5 * 255 is about 99.
    EXPECT_NEAR(static_cast<int>((PixelAt(25, 70) >> 16) & 0xff), 128, 2) << "image alpha";
    EXPECT_NEAR(static_cast<int>(PixelAt(230, 155) & 0xff), 99, 3) << "disabled button tint";

    panel->SetActive(false);
    Draw();
    EXPECT_EQ(PixelAt(25, 70), kBlack);
}

TEST_F(UiDrawTest, OnScreenControlsAreHalfTransparentAndHiddenForAController) {
    OnScreenControls::SetEnabled(true);
    GameObject* jump = MakeAt("Jump", 240, 100, 60, 60);
    jump->AddComponent<UiImage>();
    jump->AddComponent<OnScreenButton>()->buttonName = "Jump";
    Draw();
    // Pixel (270, 130) is the centre of the control, which spans 240..300 across and 100..160
    // down.
    EXPECT_NEAR(static_cast<int>(PixelAt(270, 130) & 0xff), 128, 2) << "opacity 0.5 over black";
    Input::SetControllerInUse(true);
    Draw();
    EXPECT_EQ(PixelAt(270, 130), kBlack);
    // Both settings are static and outlast this test, so they are put back for the tests that run
    // after it. The checks above use EXPECT, which does not return early, so a failed one still
    // gets here.
    OnScreenControls::SetEnabled(false);
    Input::SetControllerInUse(false);
}

}  // namespace
}  // namespace fh::test
