#include "tests/platform/ui/ui_fixture.h"

namespace fh::test {
namespace {

// The level's controls: Left and Right side by side at the bottom left with a 40 px gap (x 220..260),
// Fire and Jump at the bottom right.
class ControlsTest : public UiTest {
protected:
    ControlsTest() {
        left = MakeControl("Left", {{0, 0}, {100, 100}, {120, 120}});
        right = MakeControl("Right", {{0, 0}, {260, 100}, {120, 120}});
        jump = MakeControl("Jump", {{1, 0}, {-100, 100}, {120, 120}});
        fire = MakeControl("Fire", {{1, 0}, {-260, 100}, {120, 120}});
    }
    // Centres in pixels (y down) at 1280 x 720, scale 1: every control spans 60 px each way from its centre.
    static constexpr Vec2 kLeft{160, 560}, kRight{320, 560}, kJump{1120, 560}, kFire{960, 560};
    OnScreenButton *left, *right, *jump, *fire;
};

TEST_F(ControlsTest, EveryFingerHoldsItsOwnControl) {
    pointers.Press(1, kRight);
    Frame();
    Frame();  // Input shows a button fed during a frame from the next frame on
    EXPECT_TRUE(Input::GetButton("Right"));
    pointers.Press(2, kJump);
    pointers.Press(3, kFire);
    Frame();
    Frame();
    EXPECT_TRUE(Input::GetButton("Right") && Input::GetButton("Jump") && Input::GetButton("Fire"));
    EXPECT_FALSE(Input::GetButton("Left"));

    pointers.Lift(2);
    pointers.Move(1, {900, 300});  // sliding away keeps Right held: the finger belongs to it until lifted
    Frame();
    Frame();
    EXPECT_FALSE(Input::GetButton("Jump"));
    EXPECT_TRUE(Input::GetButton("Right"));
    EXPECT_TRUE(Captured(1));
    pointers.Lift(1);
    pointers.Lift(3);
    Frame();
    Frame();
    EXPECT_FALSE(Input::GetButton("Right") || Input::GetButton("Fire"));
}

TEST_F(ControlsTest, AFingerBetweenNeighboursGoesToTheNearerOne) {
    // Left spans x 100..220, Right 260..380, both y 500..620; margins of 40 reach across the gap from both sides.
    struct Case {
        float x, y;
        const char* expected;
    };
    const Case cases[] = {{235, 560, "Left"}, {245, 560, "Right"}, {160, 470, "Left"}, {70, 650, "Left"},
                          {390, 640, "Right"}, {259, 505, "Right"}};
    Frame();  // lay out
    for (const Case& c : cases) {
        Component* hit = ui->HitTest({c.x, c.y});
        EXPECT_EQ(hit ? hit->name() : "nothing", c.expected) << "finger at " << c.x << ", " << c.y;
    }
    EXPECT_EQ(ui->HitTest({700, 620}), nullptr) << "far from every control: the finger reaches the game";
    EXPECT_EQ(ui->HitTest({160, 450}), nullptr) << "beyond the margin above Left";
}

TEST_F(ControlsTest, AControlHidesTheUiUnderItAndHidesForAController) {
    UiButton* under = MakeButton("under", {{0, 0}, {100, 100}, {300, 300}});
    // The button was added after the controls, so it is drawn over them; move the controls above it.
    left->gameObject()->SetParent(nullptr);
    left->gameObject()->SetParent(canvas->gameObject());
    int clicks = 0;
    under->AddClickListener([&] { ++clicks; });
    pointers.Press(1, kLeft);
    Frame();
    EXPECT_TRUE(Captured(1));
    pointers.Lift(1);
    Frame();
    EXPECT_EQ(clicks, 0) << "the finger on the control never reaches the button under it";

    // Holding Jump when a controller appears: the controls hide and let go.
    pointers.Press(2, kJump);
    Frame();
    Frame();
    ASSERT_TRUE(Input::GetButton("Jump"));
    Input::SetControllerInUse(true);
    Frame();
    Frame();
    EXPECT_FALSE(Input::GetButton("Jump"));
    EXPECT_EQ(ui->HitTest({kJump.x, kJump.y}), nullptr);
    // Hidden controls no longer shield the UI below them.
    pointers.Lift(2);
    Frame();
    Input::SetControllerInUse(true);  // the lift was a touch, which counts as leaving the controller
    pointers.Press(3, kLeft);
    pointers.Lift(3);
    Frame();
    Frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(ControlsTest, DisablingAHeldControlReleasesItsButton) {
    pointers.Press(1, kFire);
    Frame();
    Frame();
    ASSERT_TRUE(Input::GetButton("Fire"));
    fire->gameObject()->SetActive(false);  // the HUD hidden by a win panel
    Frame();
    Frame();
    EXPECT_FALSE(Input::GetButton("Fire"));
}

}  // namespace
}  // namespace fh::test
