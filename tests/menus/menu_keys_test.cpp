/*
 * Feeds keys, taps and touches to the shipped menu scenes and checks which button holds the choice
 * and what pressing it does. A test writes the stored values it needs first, then opens a scene,
 * whose objects start in the frame that Open runs. MenuNavigationControl supplies the choice,
 * while panel visibility and the level asked of LoadingScreen show the effect of a press. The
 * highlight is read from the button itself, through its scale and normal colour.
 */
#include <gtest/gtest.h>

#include <string>

#include "menus/MenuNavigationControl.h"
#include "menus/ShopManager.h"
#include "tests/menus/menu_fixture.h"

namespace fh::test {
namespace {

class MenuKeysTest : public MenuTest {
protected:
    // Looked up again on each call and not kept, because a test may open a second scene with a
    // control of its own.
    MenuNavigationControl* Keys() const { return engine->FindObjectOfType<MenuNavigationControl>(); }
    // Gives an empty string while nothing is chosen. A scene with a MenuNavigationControl must be
    // open.
    std::string Chosen() const {
        UiButton* b = Keys()->Selected();
        return b ? b->gameObject()->name() : "";
    }
    /// The chosen button stands out: swollen and tinted, every other button as authored.
    bool Swollen(const std::string& path) const { return Obj(path)->transform().localScale().x > 1.05f; }
};

TEST_F(MenuKeysTest, ArrowsMoveAcrossTheOpenLevelsAndEnterStartsOne) {
    // Stored before Open, since the map's objects start inside it. Levels 8 and up stay locked.
    for (int n = 1; n <= 7; ++n) Prefs::SetInt("Level" + std::to_string(n), 1);
    Open("LevelManager");
    EXPECT_EQ(Chosen(), "");
    Press(Key::Right);
    EXPECT_EQ(Chosen(), "Level 1") << "the first arrow makes the first choice";
    EXPECT_TRUE(Swollen(LevelPath(1)));
    EXPECT_EQ(Button(LevelPath(1))->normalColor, Keys()->highlightColor);
    struct Case {
        Key key;
        const char* then;
    };
    // Locked levels are skipped (below level 7 the next thing down is the invite button); the boss button
    // sits right of the grid.
    for (const Case c : {Case{Key::Right, "Level 2"}, Case{Key::Down, "Level 7"}, Case{Key::Down, "Invite Button"},
                         Case{Key::Up, "Level 6"}, Case{Key::Up, "Level 1"}, Case{Key::Right, "Level 2"},
                         Case{Key::Right, "Level 3"}, Case{Key::Right, "Level 4"},
                         Case{Key::Right, "Level 5"}, Case{Key::Right, "Boss 1"}, Case{Key::Right, "Next World"},
                         Case{Key::Left, "Boss 1"}})
    {
        // The grid has five levels to a row, so Down from Level 2 lands on 2 + 5 = 7 and Up from
        // Level 6 lands on 1.
        Press(c.key);
        EXPECT_EQ(Chosen(), c.then) << KeyName(c.key);
    }
    // From Boss 1 the first Left reaches Level 5 and the second Level 4.
    Press(Key::Left);
    Press(Key::Left);
    ASSERT_EQ(Chosen(), "Level 4");
    EXPECT_FALSE(Swollen(LevelPath(1)));
    EXPECT_EQ(Button(LevelPath(1))->normalColor, Color::White()) << "a button the choice left looks as before";
    EXPECT_FALSE(Swollen("/Canvas/Pages/World 1/Boss 1"));
    Press(Key::Enter);
    EXPECT_TRUE(Shown("/Canvas/Play Panel"));
    EXPECT_EQ(Chosen(), "Start Button") << "the choice moves into the panel that opened";
    Press(Key::Left);
    EXPECT_EQ(Chosen(), "Close Button");
    Press(Key::Up);
    EXPECT_EQ(Chosen(), "Close Button") << "nothing outside the open panel can be chosen";
    Press(Key::Right);
    Press(Key::Space);
    EXPECT_EQ(Requested(), "Level4");
    EXPECT_EQ(Prefs::GetInt("CurrentLevel"), 4);
    Press(Key::Enter);
    EXPECT_EQ(Chosen(), "") << "nothing takes keys while the loading panel is up";
}

TEST_F(MenuKeysTest, EscapeClosesTheOpenPanelFirstThenGoesHome) {
    Open("LevelManager");
    Tap(LevelPath(1));
    Tap("/Canvas/Bottom Bar/Shop Button");
    Tap("/Canvas/Shop Panel/Frame/Offers/Pack 1/Buy Pack 1");
    // Listed in the reverse of the order in which the taps opened them, so each Escape has to
    // close the topmost panel and leave the ones below it.
    const char* open[] = {"/Canvas/Shop Panel/Confirm Panel", "/Canvas/Shop Panel", "/Canvas/Play Panel"};
    for (const char* panel : open) {
        ASSERT_TRUE(Shown(panel));
        Press(Key::Escape);
        EXPECT_FALSE(Shown(panel)) << panel;
    }
    // Three presses closed three panels without asking for a scene; the fourth finds nothing open
    // and asks for Home.
    EXPECT_EQ(Requested(), "");
    Press(Key::Escape);
    EXPECT_EQ(Requested(), "Home");
}

TEST_F(MenuKeysTest, WithAControllerItsAButtonPressesAndATouchHidesTheHighlight) {
    Open("Home");
    // From here Up acts as the controller's A button, so it presses the chosen button instead of
    // moving the choice.
    Input::SetControllerInUse(true);
    Press(Key::Right);
    EXPECT_EQ(Chosen(), "Play Button") << "the home screen starts on play";
    Press(Key::Right);
    EXPECT_EQ(Chosen(), "Shop Button");
    Press(Key::Up);  // the controller's A
    EXPECT_TRUE(Shown("/Canvas/Shop Panel"));
    Press(Key::Escape);  // its Start
    EXPECT_FALSE(Shown("/Canvas/Shop Panel"));

    // The pointer is down for one frame and up for the next, so the menu sees both. Shop Button
    // was the last choice, yet the later Enter plays, which shows that the touch dropped that
    // choice.
    Input::PointerDown(kMousePointer, {5, 5});
    Step();
    Input::PointerUp(kMousePointer, {5, 5});
    Step();
    EXPECT_EQ(Chosen(), "");
    EXPECT_FALSE(Swollen("/Canvas/Shop Button"));
    Input::SetControllerInUse(false);
    Press(Key::Enter);
    EXPECT_EQ(Requested(), "LevelManager") << "the focused play button reacts to the first Enter";
}

TEST_F(MenuKeysTest, TheFirstEnterPressesTheFocusedFirstButtonOnlyWhereOneIsSet) {
    Open("Home");
    Press(Key::Enter);
    EXPECT_EQ(Requested(), "LevelManager") << "a fresh home screen plays on the first Enter";

    Open("LevelManager");  // no first button: the first press shows a choice and starts nothing
    Press(Key::Enter);
    EXPECT_EQ(Chosen(), "Level 1");
    EXPECT_FALSE(Shown("/Canvas/Play Panel"));
}

// Home, the map and level 1 through the loading screen, as a player taps them.
TEST_F(MenuKeysTest, FromAFreshStoreHomeLeadsThroughTheMapIntoLevelOne) {
    Open("Home");
    Tap("/Canvas/Play Button");
    ASSERT_TRUE(StepUntilScene("LevelManager"));
    // StepUntilScene returns as soon as the name matches, so one more frame lets the map's objects
    // run before their text is read.
    Step();
    EXPECT_EQ(Text("/Canvas/Top Bar/Stars/Total star"), "0/45");
    Tap(LevelPath(1));
    Tap("/Canvas/Play Panel/Frame/Start Button");
    ASSERT_TRUE(StepUntilScene("Level1"));
    EXPECT_EQ(Prefs::GetInt("CurrentLevel"), 1);
    EXPECT_EQ(Prefs::GetInt("Bullet"), 3);
    EXPECT_NE(engine->Find("Player"), nullptr);
}

}  // namespace
}  // namespace fh::test
