#pragma once
// UI scenes: a canvas, UI objects under it, the real input system (headless: nothing to poll) and fingers or
// the mouse fed to Input, one frame at a time.
#include <algorithm>
#include <memory>
#include <string>

#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/render/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/onscreen_button.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"
#include "tests/support/scene_fixture.h"

namespace fh::test {

/// Fingers and the mouse for tests, fed to Input as the SDL poller feeds them: the next frame sees them.
class FakePointers {
public:
    void Press(long long id, Vec2 at);
    void Move(long long id, Vec2 at);
    void Lift(long long id);

private:
    std::vector<std::pair<long long, Vec2>> at_;
};

/// A rect: anchored at anchor (0..1 of the parent), pivot there too, moved by offset, sized size (reference px).
struct Place {
    Vec2 anchor{0.5f, 0.5f};
    Vec2 offset;
    Vec2 size{100, 100};
};

class UiTest : public SceneTest {
protected:
    UiTest();
    ~UiTest() override;
    /// Steps one frame and notes which pointers the UI took in it.
    void Frame();
    GameObject* MakeRect(const std::string& name, const Place& p, GameObject* parent = nullptr);
    UiButton* MakeButton(const std::string& name, const Place& p, GameObject* parent = nullptr);
    OnScreenButton* MakeControl(const std::string& buttonName, const Place& p, float margin = 40.f);

    /// Whether the UI took the pointer in the last frame.
    bool Captured(long long id) const {
        return std::find(lastCaptured_.begin(), lastCaptured_.end(), id) != lastCaptured_.end();
    }

    std::shared_ptr<UiSystem> ui = std::make_shared<UiSystem>();
    Canvas* canvas = nullptr;
    FakePointers pointers;

private:
    std::vector<long long> lastCaptured_;
};

}  // namespace fh::test
