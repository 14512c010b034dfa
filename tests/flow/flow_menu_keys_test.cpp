/*
 * Drives a row of menu buttons with simulated keys and checks which button is picked, which are
 * clicked and how large each is drawn. MakeRow builds the row hidden, and a test shows it and
 * steps a frame before it expects keys to work. The picked button stands at scale 1.15 and goes
 * back to 1 when it loses the pick.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/MenuKeyControl.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/ui/ui_button.h"
#include "tests/support/scene_fixture.h"

namespace fh::test {
namespace {

class MenuKeyTest : public SceneTest {
protected:
    MenuKeyTest() {
        // Key state is static and outlives a fixture, so it is cleared both before and after each
        // test.
        Input::Reset();
        engine->AddSystem(std::make_shared<InputSystem>(InputSystem::Options{false, {}}));
    }
    ~MenuKeyTest() override { Input::Reset(); }

    /// A hidden row of three buttons that record their clicks.
    MenuKeyControl* MakeRow(int selected = 0) {
        row = Make("Buttons");
        row->SetActive(false);
        auto* keys = row->AddComponent<MenuKeyControl>();
        for (const char* name : {"Map", "Replay", "Next"}) {
            auto* b = Make(name, {}, row)->AddComponent<UiButton>();
            // The name is captured by value because the loop variable ends with each pass; the
            // pointer stays good since it points at a string literal.
            b->AddClickListener([this, name] { clicks.push_back(name); });
            keys->buttons.push_back(b);
        }
        keys->selected = selected;
        return keys;
    }
    // Press and release each get their own frame, so two taps of the same key in a row count as
    // two presses.
    void Tap(Key k) {
        Input::SetKey(k, true);
        Step();
        Input::SetKey(k, false);
        Step();
    }
    float ScaleOf(MenuKeyControl* keys, int i) const { return keys->buttons[i]->transform().localScale().x; }

    GameObject* row = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(MenuKeyTest, ArrowsPickAButtonAndEnterPressesIt) {
    MenuKeyControl* keys = MakeRow(2);
    Step();
    Tap(Key::Enter);
    EXPECT_TRUE(clicks.empty()) << "a hidden row does not listen";
    row->SetActive(true);
    Step();
    EXPECT_EQ(keys->Current(), 2) << "the authored pick comes first";
    EXPECT_FLOAT_EQ(ScaleOf(keys, 2), 1.15f);
    Tap(Key::Right);
    EXPECT_EQ(keys->Current(), 0) << "the walk wraps round";
    EXPECT_FLOAT_EQ(ScaleOf(keys, 2), 1.f);
    Tap(Key::Left);
    // From button 0 the first Left wraps to 2 and the second goes on to 1, which is "Replay".
    Tap(Key::Left);
    EXPECT_EQ(keys->Current(), 1);
    Tap(Key::Enter);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Replay"}));
    Tap(Key::Up);
    EXPECT_EQ(clicks.size(), 1u) << "Up is the jump key on a keyboard";
    Input::SetControllerInUse(true);
    Tap(Key::Up);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Replay", "Replay"})) << "a controller's A presses";
}

TEST_F(MenuKeyTest, HiddenOrDisabledButtonsAreSkippedAndHidingTheRowGivesTheScaleBack) {
    MenuKeyControl* keys = MakeRow(0);
    keys->buttons[1]->gameObject()->SetActive(false);
    keys->buttons[2]->interactable = false;
    Step();
    row->SetActive(true);
    Step();
    // Button 1 is hidden and button 2 can't be used, so the walk from 0 passes both and ends where
    // it began.
    Tap(Key::Right);
    EXPECT_EQ(keys->Current(), 0) << "no other button can be picked";
    // Both changes land before the same step, so the next update finds the pick gone and button 1
    // ready to take it, with no key pressed.
    keys->buttons[0]->gameObject()->SetActive(false);
    keys->buttons[1]->gameObject()->SetActive(true);
    Step();
    EXPECT_EQ(keys->Current(), 1) << "the pick moves off a button that went away";
    // No step follows, so the scale has to be given back while the row is being hidden, not in a
    // later update.
    row->SetActive(false);
    EXPECT_FLOAT_EQ(ScaleOf(keys, 1), 1.f);
    EXPECT_FLOAT_EQ(ScaleOf(keys, 0), 1.f) << "the button that went away got its own size back";
}

}  // namespace
}  // namespace fh::test
