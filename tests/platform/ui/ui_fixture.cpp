/*
 * Builds and drives small UI scenes for tests. The constructor puts process-wide input, screen and
 * on-screen control state into a known condition, adds the input and UI systems to the engine and
 * makes the canvas under which the helpers place objects. A test feeds pointers to Input, calls
 * Frame to step once, then asks which of them the UI captured.
 */
#include "tests/platform/ui/ui_fixture.h"

#include <algorithm>

#include "platform/render/assets.h"

namespace fh::test {

void FakePointers::Press(long long id, Vec2 at) {
    Input::PointerDown(id, at);
    at_.emplace_back(id, at);
}

void FakePointers::Move(long long id, Vec2 at) {
    Input::PointerMove(id, at);
    for (auto& [i, p] : at_)
        if (i == id) p = at;
}

// Releases at the last place Press or Move recorded, so callers need no position. An id that was
// never pressed sends nothing.
void FakePointers::Lift(long long id) {
    for (auto& [i, p] : at_)
        if (i == id) Input::PointerUp(id, p);
    std::erase_if(at_, [&](const auto& e) { return e.first == id; });
}

UiTest::UiTest() {
    ResetReports();
    Input::Reset();
    Screen::SetSize(1280, 720);
    OnScreenControls::SetEnabled(true);
    OnScreenControls::SetTouchDevice(false);
    InputSystem::Options options;
    options.controllers = false;
    engine->AddSystem(std::make_shared<InputSystem>(options));
    engine->AddSystem(ui);
    canvas = MakeWith<Canvas>("Canvas");
}

UiTest::~UiTest() {
    // The engine goes before the resets, so nothing its teardown does to input or screen state
    // reaches the next test.
    engine.reset();
    Input::Reset();
    OnScreenControls::SetEnabled(false);
    OnScreenControls::SetTouchDevice(false);
    Screen::SetSize(1280, 720);
}

void UiTest::Frame() {
    Step();
    // What the UI took is read before the pointers settle for the next frame.
    lastCaptured_.clear();
    for (const Pointer& p : Input::Pointers())
        if (p.captured) lastCaptured_.push_back(p.id);
}

GameObject* UiTest::MakeRect(const std::string& name, const Place& p, GameObject* parent) {
    GameObject* o = Make(name, {}, parent ? parent : canvas->gameObject());
    auto* r = o->AddComponent<UiRect>();
    // One shared anchor point means no stretching with the parent, so sizeDelta is the whole size.
    r->anchorMin = r->anchorMax = r->pivot = p.anchor;
    r->anchoredPosition = p.offset;
    r->sizeDelta = p.size;
    return o;
}

UiButton* UiTest::MakeButton(const std::string& name, const Place& p, GameObject* parent) {
    GameObject* o = MakeRect(name, p, parent);
    o->AddComponent<UiImage>();
    return o->AddComponent<UiButton>();
}

OnScreenButton* UiTest::MakeControl(const std::string& buttonName, const Place& p, float margin) {
    GameObject* o = MakeRect(buttonName, p);
    o->AddComponent<UiImage>();
    auto* c = o->AddComponent<OnScreenButton>();
    c->buttonName = buttonName;
    c->margin = margin;
    return c;
}

}  // namespace fh::test
