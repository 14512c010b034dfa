// Each engine keeps its own clock, input, log, in-memory settings, sorting layers and lists of live cameras, canvases, renderers
// and buttons: the engine a test makes after another starts clean.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/renderer_component.h"
#include "platform/render/sorting_layers.h"
#include "platform/render/sprite_renderer.h"
#include "platform/store/prefs.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_button.h"

namespace fh {
namespace {

TEST(EngineState, ASecondEngineStartsClean) {
    {
        // The inner scope destroys the first engine before the second is made, so the static calls
        // further down can only be reading the second engine's state.
        Engine first;
        GameObject* o = first.CreateObject("Things");
        o->AddComponent<Camera>();
        o->AddComponent<Canvas>();
        o->AddComponent<SpriteRenderer>();
        first.CreateObject("Button")->AddComponent<UiButton>();
        first.RunFrames(3);
        Input::SetKey(Key::Space, true);
        // This engine was given no system that polls input, so the test calls BeginFrame itself
        // before it reads the key.
        Input::BeginFrame();
        Prefs::SetInt("Coin", 7);
        Time::SetTimeScale(0.5f);
        SortingLayers::SetOrder({"Default", "Sky"});
        Debug::Log("the first engine's line");
        // These checks prove that the first engine really was marked. Without them the
        // expectations on the second one could pass because nothing had ever been set.
        ASSERT_TRUE(Input::GetKey(Key::Space));
        ASSERT_NE(Camera::main(), nullptr);
        ASSERT_EQ(Canvas::Active().size(), 1u);
        ASSERT_EQ(RendererComponent::Active().size(), 1u);
        ASSERT_EQ(Time::frameCount(), 3);
    }
    Engine second;
    EXPECT_FALSE(Input::GetKey(Key::Space));
    EXPECT_FALSE(Prefs::HasKey("Coin"));
    EXPECT_FALSE(Debug::Contains("the first engine's line"));
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_TRUE(Canvas::Active().empty());
    EXPECT_TRUE(RendererComponent::Active().empty());
    EXPECT_FALSE(SortingLayers::Has("Sky"));
    // The order set above leaves out "Player", so finding it here shows that the layers were set
    // up afresh and not merely stripped of "Sky".
    EXPECT_TRUE(SortingLayers::Has("Player")) << "the assets' own order";
    GameObject* b = second.CreateObject("Button");
    auto* button = b->AddComponent<UiButton>();
    EXPECT_TRUE(IsLiveUiElement(button));
}

}  // namespace
}  // namespace fh
