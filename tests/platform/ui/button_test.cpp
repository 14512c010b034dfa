/*
 * Feeds mouse and finger input to buttons and checks which listeners, named operations and pointer
 * captures follow. Pointer changes are made first and take effect when a frame runs, so
 * expectations come after Frame; direct calls to Click are checked at once. Counts in Events and
 * ClickCounter add up through a test, so each expected number includes the steps before it.
 */
#include "platform/core/registry.h"
#include "tests/platform/ui/ui_fixture.h"

namespace fh::test {

/// A click target for authored buttons.
class ClickCounter : public Component {
public:
    int bumps = 0, resets = 0;
    void Bump() { ++bumps; }
    void Reset() { ++resets; }
    AUTHORED(ClickCounter)
    INVOKABLE(ClickCounter, Bump, Reset)
};

namespace {

using ButtonTest = UiTest;
// Pointer id standing for the mouse; the fingers in these tests use positive ids.
constexpr long long kMouse = -1;

// Watch hands the button listeners that capture this, so an Events must stay where it is and
// outlive any later event of the button it watches.
struct Events {
    int press = 0, release = 0, click = 0;
    void Watch(UiButton* b) {
        b->AddPressListener([this] { ++press; });
        b->AddReleaseListener([this] { ++release; });
        b->AddClickListener([this] { ++click; });
    }
};

TEST_F(ButtonTest, PressReleaseAndClickFromMouseAndFingers) {
    UiButton* b = MakeButton("Play", {{0.5f, 0.5f}, {0, 0}, {200, 100}});
    Events e;
    e.Watch(b);
    // The button is centred on (640, 360) and spans 540..740 across and 310..410 down, so off lies
    // well outside it.
    const Vec2 on{640, 360}, off{100, 100};

    pointers.Press(kMouse, on);
    Frame();
    EXPECT_EQ(e.press, 1);
    EXPECT_TRUE(b->isPressed());
    EXPECT_TRUE(Captured(kMouse)) << "the UI took the mouse: the game does not see it";
    pointers.Lift(kMouse);
    Frame();
    EXPECT_EQ((std::vector<int>{e.press, e.release, e.click}), (std::vector<int>{1, 1, 1}));

    // Slid off before lifting: a release, no click.
    pointers.Press(7, on);
    Frame();
    pointers.Move(7, off);
    Frame();
    EXPECT_TRUE(Captured(7)) << "a finger stays with the button it pressed";
    pointers.Lift(7);
    Frame();
    EXPECT_EQ((std::vector<int>{e.press, e.release, e.click}), (std::vector<int>{2, 2, 1}));

    // A tap that comes and goes between two frames still clicks (Input shows it held, then released).
    pointers.Press(8, on);
    pointers.Lift(8);
    Frame();
    Frame();
    EXPECT_EQ(e.click, 2);

    // A press elsewhere reaches the game, not the button.
    pointers.Press(9, off);
    Frame();
    EXPECT_FALSE(Captured(9));
    // Three presses came from the mouse, finger 7 and finger 8; finger 9 adds none.
    EXPECT_EQ(e.press, 3);
}

TEST_F(ButtonTest, TopmostTakesThePointerAndBlockersStopIt) {
    UiButton* under = MakeButton("under", {{0.5f, 0.5f}, {0, 0}, {300, 300}});
    UiButton* over = MakeButton("over", {{0.5f, 0.5f}, {50, 0}, {100, 100}});  // later sibling: drawn on top
    Events u, o;
    u.Watch(under);
    o.Watch(over);
    // x 690 lies in both buttons (under spans 490..790, over 640..740), while x 560 lies in under
    // alone. One click each shows the overlap went only to the upper one.
    pointers.Press(1, {690, 360});
    pointers.Lift(1);
    pointers.Press(2, {560, 360});
    pointers.Lift(2);
    // Both taps were lifted before any frame ran, so a first frame shows them held and a second
    // one released.
    Frame();
    Frame();
    EXPECT_EQ(o.click, 1);
    EXPECT_EQ(u.click, 1);

    // A panel image over both blocks them; with raycastTarget off it lets pointers through.
    GameObject* panel = MakeRect("panel", {{0.5f, 0.5f}, {0, 0}, {1280, 720}});
    auto* image = panel->AddComponent<UiImage>();
    pointers.Press(3, {690, 360});
    Frame();
    EXPECT_TRUE(Captured(3)) << "the panel took it";
    pointers.Lift(3);
    Frame();
    EXPECT_EQ(o.click, 1);
    image->raycastTarget = false;
    pointers.Press(4, {690, 360});
    pointers.Lift(4);
    Frame();
    Frame();
    EXPECT_EQ(o.click, 2);

    // Not interactable: no events, but the pointer is still taken.
    over->interactable = false;
    pointers.Press(5, {690, 360});
    Frame();
    EXPECT_TRUE(Captured(5));
    pointers.Lift(5);
    Frame();
    EXPECT_EQ(o.click, 2);
    // The single press is finger 2's from the start: pointers taken by the panel or by the
    // disabled button never fell through to the one below.
    EXPECT_EQ(u.press, 1);
}

TEST_F(ButtonTest, AuthoredTargetAndClickByName) {
    GameObject* controller = Make("GameController");
    auto* counter = controller->AddComponent<ClickCounter>();
    UiButton* b = MakeButton("Replay", {{0.5f, 0.5f}, {0, 0}, {200, 100}});
    b->target = controller;
    b->method = "Bump";
    // An operation can be named alone, like Bump, or with its component type in front. This one
    // runs on press, while method waits for the click.
    b->pressMethod = "ClickCounter.Reset";
    pointers.Press(1, {640, 360});
    Frame();
    EXPECT_EQ(counter->resets, 1);
    pointers.Lift(1);
    Frame();
    EXPECT_EQ(counter->bumps, 1);

    // Replays click by object name.
    auto* found = engine->Find("Replay")->GetComponent<UiButton>();
    found->Click();
    EXPECT_EQ(counter->bumps, 2);
    found->interactable = false;
    found->Click();
    EXPECT_EQ(counter->bumps, 2);
    found->interactable = true;
    found->gameObject()->SetActive(false);
    found->Click();
    EXPECT_EQ(counter->bumps, 2) << "a hidden button cannot be clicked";

    // The button must be active again, or Click would stop before it looks up the method.
    found->gameObject()->SetActive(true);
    found->method = "Jump";
    found->Click();
    EXPECT_TRUE(Debug::Contains(
        "UiButton on 'Replay': field method 'Jump': no component of 'GameController' offers that operation"));
    found->target = nullptr;
    found->Click();
    EXPECT_TRUE(Debug::Contains("UiButton on 'Replay': field method 'Jump' has no target object"));
}

TEST_F(ButtonTest, HidingAPanelUnderAFingerLetsGoWithoutAClick) {
    GameObject* panel = MakeRect("pause panel", {{0.5f, 0.5f}, {0, 0}, {600, 400}});
    UiButton* resume = MakeButton("Resume", {{0.5f, 0.5f}, {0, 0}, {200, 100}}, panel);
    Events e;
    e.Watch(resume);
    pointers.Press(1, {640, 360});
    Frame();
    // The panel goes and the finger lifts before the next frame, so the button never gets a frame
    // in which it is visible and released.
    panel->SetActive(false);
    pointers.Lift(1);
    Frame();
    EXPECT_EQ(e.click, 0);
    // A fresh tap after showing the panel again must click once, which proves that the interrupted
    // press left nothing behind.
    panel->SetActive(true);
    pointers.Press(2, {640, 360});
    pointers.Lift(2);
    Frame();
    Frame();
    EXPECT_EQ(e.click, 1);
}

}  // namespace
}  // namespace fh::test
