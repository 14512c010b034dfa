/*
 * Tests the level map: which levels and bosses are open, the stars and coins shown, moving between
 * worlds, and the play panel from choosing a level to loading its scene. Most tests write the
 * stored progress first, open the map, then tap buttons and compare the screen, the store and the
 * requested scene. Progress is spread over separate keys for open levels, stars per level, star
 * totals per world and bosses, so a test sets each one it depends on. The last test builds a
 * faulty map by hand, without the scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "menus/LevelButton.h"
#include "menus/LevelManager.h"
#include "services/AdsController.h"
#include "tests/menus/menu_fixture.h"

namespace fh::test {
namespace {

// Adds nothing to the menu fixture; it only gives these tests a suite name of their own.
class MapTest : public MenuTest {};

TEST_F(MapTest, AFreshInstallShowsWorldOneWithOnlyLevelOneOpenAndNoStars) {
    Open("LevelManager");
    EXPECT_EQ(Text("/Canvas/Top Bar/World Ribbon/World name"), "World 1");
    // A world has 15 levels with up to 3 stars each, hence 45.
    EXPECT_EQ(Text("/Canvas/Top Bar/Stars/Total star"), "0/45");
    EXPECT_EQ(Text("/Canvas/Top Bar/Coins/Coin text"), "0");
    // Nothing was stored beforehand, so opening the map is what unlocks level 1 and writes its
    // key.
    EXPECT_EQ(Prefs::GetInt("Level1"), 1);
    EXPECT_EQ(Prefs::GetInt("Bullet"), 3) << "every level is entered with three bullets";
    EXPECT_EQ(Prefs::GetInt("World"), 1);
    EXPECT_TRUE(Shown("/Canvas/Pages/World 1"));
    EXPECT_FALSE(Shown("/Canvas/Pages/World 2"));
    EXPECT_FALSE(Shown("/Canvas/Previous World"));
    EXPECT_TRUE(Shown("/Canvas/Next World"));
    EXPECT_TRUE(Debug::Contains("HideBanner"));

    // Goes through the levels of all three worlds, though only the first page is showing. That is
    // why the parts are checked with activeSelf, the object's own switch, which does not depend on
    // the hidden page above it.
    for (int n = 1; n <= 45; ++n) {
        const std::string b = LevelPath(n);
        const bool open = n == 1;
        SCOPED_TRACE(b);
        EXPECT_EQ(Text(b + "/Label/Number"), std::to_string(n));
        EXPECT_EQ(Obj(b + "/Lock")->activeSelf(), !open);
        EXPECT_EQ(Obj(b + "/Open")->activeSelf(), open);
        EXPECT_EQ(Obj(b + "/Label")->activeSelf(), open);
        EXPECT_EQ(Button(b)->interactable, open);
        EXPECT_EQ(Obj(b)->GetComponent<LevelButton>()->unLock, open ? 1 : 0);
        for (int k = 1; k <= 3; ++k) EXPECT_FALSE(Obj(b + "/Star " + std::to_string(k))->activeSelf());
    }
    for (int k = 1; k <= 3; ++k) {
        const std::string boss = "/Canvas/Pages/World " + std::to_string(k) + "/Boss " + std::to_string(k);
        EXPECT_TRUE(Obj(boss + "/Box locked")->activeSelf()) << boss;
        EXPECT_FALSE(Obj(boss + "/Box unlocked")->activeSelf()) << boss;
    }
    EXPECT_FALSE(Shown("/Canvas/Play Panel"));
}

TEST_F(MapTest, AFinishedLevelOpensTheNextAndShowsItsStarsOnTheMapAndThePlayPanel) {
    // What winning levels 1 to 3 leaves in the store, level 3 with two stars.
    for (int n = 2; n <= 4; ++n) Prefs::SetInt("Level" + std::to_string(n), 1);
    Prefs::SetInt("StarLevel1", 3);
    Prefs::SetInt("StarLevel3", 2);
    // The world's total has a key of its own, so it is set to match the levels: 3 + 0 + 2 = 5.
    Prefs::SetInt("TotalStars1", 5);
    Prefs::SetInt("Coin", 37);
    Open("LevelManager");

    EXPECT_EQ(Text("/Canvas/Top Bar/Stars/Total star"), "5/45");
    EXPECT_EQ(Text("/Canvas/Top Bar/Coins/Coin text"), "37");
    EXPECT_TRUE(Button(LevelPath(4))->interactable);
    EXPECT_FALSE(Obj(LevelPath(4) + "/Lock")->activeSelf());
    EXPECT_FALSE(Button(LevelPath(5))->interactable);
    // Pairs of level and stars. Star k is lit when k is at most the count, so level 3 with 2 stars
    // lights stars 1 and 2 but not 3. Level 2 has no star key and shows none.
    const std::vector<std::pair<int, int>> starsShown{{1, 3}, {2, 0}, {3, 2}, {4, 0}};
    for (auto [n, s] : starsShown)
        for (int k = 1; k <= 3; ++k)
            EXPECT_EQ(Obj(LevelPath(n) + "/Star " + std::to_string(k))->activeSelf(), k <= s)
                << "level " << n << " star " << k;

    Tap(LevelPath(3));
    EXPECT_TRUE(Shown("/Canvas/Play Panel"));
    EXPECT_EQ(Text(std::string(kPanel) + "/Ribbon/Level name"), "World 1-3");
    EXPECT_TRUE(Shown(std::string(kPanel) + "/Star background"));
    EXPECT_TRUE(Shown(std::string(kPanel) + "/Star 1"));
    EXPECT_TRUE(Shown(std::string(kPanel) + "/Star 2"));
    EXPECT_FALSE(Shown(std::string(kPanel) + "/Star 3"));
    EXPECT_FALSE(Shown(std::string(kPanel) + "/Box price"));
    EXPECT_EQ(Map()->LevelLoad(), "3");

    Tap(std::string(kPanel) + "/Close Button");
    // Closing has to switch off each part by itself, not just hide the panel, or the next level
    // opened would show what this one left. A hidden panel would mask that, so activeSelf is read.
    for (const char* part : {"/Star background", "/Star 1", "/Star 2", "/Star 3", "/Box price", "/Box price unlock"})
        EXPECT_FALSE(Obj(std::string(kPanel) + part)->activeSelf()) << part;
    EXPECT_FALSE(Shown("/Canvas/Play Panel"));

    // A locked button takes no tap; the panel of a level without stars shows the empty row only.
    Tap(LevelPath(5));
    EXPECT_FALSE(Shown("/Canvas/Play Panel"));
    // Level 4 is open but has no stars, so after level 3's two stars this also shows that nothing
    // is carried over.
    Tap(LevelPath(4));
    EXPECT_EQ(Text(std::string(kPanel) + "/Ribbon/Level name"), "World 1-4");
    EXPECT_TRUE(Shown(std::string(kPanel) + "/Star background"));
    EXPECT_FALSE(Shown(std::string(kPanel) + "/Star 1"));
}

TEST_F(MapTest, TheArrowsMoveBetweenTheThreeWorldsAndTheShownWorldIsStored) {
    // No star key of any level is set, so the 12 shown for world 2 can come only from this total.
    Prefs::SetInt("TotalStars2", 12);
    Open("LevelManager");
    struct Case {
        const char* arrow;
        int world;
        const char* total;
        bool previous, next;
    };
    // The next arrow moves on with no stars in the shown world; the ends do not wrap.
    const std::vector<Case> cases{{"/Canvas/Next World", 2, "12/45", true, true},
                                  {"/Canvas/Next World", 3, "0/45", true, false},
                                  {"/Canvas/Previous World", 2, "12/45", true, true},
                                  {"/Canvas/Previous World", 1, "0/45", false, true}};
    // The cases form one walk, 1 to 2 to 3 to 2 to 1. Each starts in the world the previous one
    // left, so their order matters.
    for (const Case& c : cases) {
        Tap(c.arrow);
        SCOPED_TRACE(std::string(c.arrow) + " to world " + std::to_string(c.world));
        EXPECT_EQ(Map()->World(), c.world);
        EXPECT_EQ(Prefs::GetInt("World"), c.world) << "later star results go to the world shown";
        EXPECT_EQ(Text("/Canvas/Top Bar/World Ribbon/World name"), "World " + std::to_string(c.world));
        EXPECT_EQ(Text("/Canvas/Top Bar/Stars/Total star"), c.total);
        for (int w = 1; w <= 3; ++w) EXPECT_EQ(Shown("/Canvas/Pages/World " + std::to_string(w)), w == c.world);
        EXPECT_EQ(Shown("/Canvas/Previous World"), c.previous);
        EXPECT_EQ(Shown("/Canvas/Next World"), c.next);
    }
    // Called directly, because the arrow is hidden in world 1 and cannot be tapped. The method has
    // to stop at the end by itself.
    Map()->previousWorld();
    EXPECT_EQ(Map()->World(), 1);
    // Four moves from world 1 would reach 5 if nothing held them at 3.
    for (int i = 0; i < 4; ++i) Map()->nextWorld();
    EXPECT_EQ(Map()->World(), 3) << "World 4 and 5 are never shown";
}

TEST_F(MapTest, TheMapOpensOnTheStoredWorldAndABadStoredWorldFallsBackToTheFirst) {
    Prefs::SetInt("World", 3);
    Prefs::SetInt("TotalStars3", 40);
    Open("LevelManager");
    EXPECT_TRUE(Shown("/Canvas/Pages/World 3"));
    EXPECT_EQ(Text("/Canvas/Top Bar/Stars/Total star"), "40/45");
    EXPECT_FALSE(Shown("/Canvas/Next World"));

    // The map is opened a second time in the same test with a number outside 1 to 3. It has to
    // show the first world and name the bad value in the log.
    Prefs::SetInt("World", 9);
    Open("LevelManager");
    EXPECT_EQ(Map()->World(), 1);
    EXPECT_TRUE(Shown("/Canvas/Pages/World 1"));
    EXPECT_TRUE(std::any_of(Debug::Lines().begin(), Debug::Lines().end(), [](const LogLine& l) {
        return l.text.find("stored World 9") != std::string::npos;
    }));
}

TEST_F(MapTest, TheBossButtonWaitsForTheWorldsLastLevelToHaveAStar) {
    struct Case {
        bool open;
        int stars;
        bool panel;
    };
    // Both conditions are needed: level 15 open without a star is refused, and so are 2 stars on a
    // level that is not open.
    const std::vector<Case> cases{{false, 0, false}, {true, 0, false}, {false, 2, false}, {true, 1, true}};
    for (const Case& c : cases) {
        // Each case starts from an empty store; a Level15 key left by an earlier case would open
        // the level in the next one.
        store->DeleteAll();
        if (c.open) Prefs::SetInt("Level15", 1);
        Prefs::SetInt("StarLevel15", c.stars);
        Open("LevelManager");
        SCOPED_TRACE("level 15 open " + std::to_string(c.open) + ", stars " + std::to_string(c.stars));
        Tap("/Canvas/Pages/World 1/Boss 1");
        EXPECT_EQ(Shown("/Canvas/Play Panel"), c.panel);
        if (!c.panel) {
            // A refused tap must not leave a level chosen. The remaining checks read the open
            // panel, so they are skipped.
            EXPECT_EQ(Map()->LevelLoad(), "");
            continue;
        }
        EXPECT_EQ(Text(std::string(kPanel) + "/Ribbon/Level name"), "Boss");
        EXPECT_TRUE(Shown(std::string(kPanel) + "/Box price"));
        EXPECT_FALSE(Shown(std::string(kPanel) + "/Box price unlock")) << "nothing in the game writes LevelBoss1";
        EXPECT_EQ(Obj(std::string(kPanel) + "/Box price")->GetComponent<UiImage>()->sprite, "bossbox/1_locked");
        EXPECT_EQ(Map()->LevelLoad(), "Boss1");
    }
}

TEST_F(MapTest, TheBossPanelShowsThatBosssBoxAndTheUnlockedOneOnlyWhenItsKeySaysSo) {
    // Level 30 is the last of world 2, as 15 is of world 1. Both are open with stars, so that boss
    // 2 and then boss 1 can be chosen.
    Prefs::SetInt("Level30", 1);
    Prefs::SetInt("StarLevel30", 3);
    Prefs::SetInt("Level15", 1);
    Prefs::SetInt("StarLevel15", 1);
    // This key decides the unlocked box on the play panel. The box on the map page follows another
    // key, "Boss" and the number, which the next test sets.
    Prefs::SetInt("LevelBoss2", 1);
    Prefs::SetInt("World", 2);
    Open("LevelManager");
    Tap("/Canvas/Pages/World 2/Boss 2");
    EXPECT_EQ(Obj(std::string(kPanel) + "/Box price")->GetComponent<UiImage>()->sprite, "bossbox/2_locked");
    // The unlocked box is shown in addition: the locked picture of the same boss is still set on
    // its own image.
    EXPECT_TRUE(Shown(std::string(kPanel) + "/Box price unlock"));
    EXPECT_EQ(Obj(std::string(kPanel) + "/Box price unlock")->GetComponent<UiImage>()->sprite, "bossbox/2_unlocked");
    Tap(std::string(kPanel) + "/Close Button");
    // Boss 1 after boss 2 shows its own box, not the one boss 2 left on the panel.
    Map()->PlayBoss1();
    EXPECT_EQ(Obj(std::string(kPanel) + "/Box price")->GetComponent<UiImage>()->sprite, "bossbox/1_locked");
    // No LevelBoss1 key is stored, so the unlocked box that boss 2 turned on has to go off again.
    EXPECT_FALSE(Shown(std::string(kPanel) + "/Box price unlock"));
}

TEST_F(MapTest, ABeatenBossShowsItsUnlockedBox) {
    Prefs::SetInt("Boss1", 1);
    Prefs::SetInt("Boss3", 1);
    Open("LevelManager");
    for (int k = 1; k <= 3; ++k) {
        const std::string boss = "/Canvas/Pages/World " + std::to_string(k) + "/Boss " + std::to_string(k);
        // Bosses 1 and 3 are stored as beaten. Leaving out the middle one shows that each page
        // reads its own key.
        const bool beaten = k != 2;
        EXPECT_EQ(Obj(boss + "/Box unlocked")->activeSelf(), beaten) << boss;
        EXPECT_EQ(Obj(boss + "/Box locked")->activeSelf(), !beaten) << boss;
    }
}

TEST_F(MapTest, StartStoresTheCurrentLevelAndLoadsItsScene) {
    struct Case {
        int world;
        const char* button;
        int current;
        const char* scene;
    };
    // An ordinary level is stored under its own number and a boss under its negative, so boss 3
    // becomes -3. The scene name is "Level" followed by the choice: "16" gives Level16 and "Boss3"
    // gives LevelBoss3.
    const std::vector<Case> cases{{1, "/Canvas/Pages/World 1/Level 1", 1, "Level1"},
                                  {2, "/Canvas/Pages/World 2/Level 16", 16, "Level16"},
                                  {3, "/Canvas/Pages/World 3/Level 45", 45, "Level45"},
                                  {1, "/Canvas/Pages/World 1/Boss 1", -1, "LevelBoss1"},
                                  {3, "/Canvas/Pages/World 3/Boss 3", -3, "LevelBoss3"}};
    for (const Case& c : cases) {
        store->DeleteAll();
        // Levels 15 and 45 with a star open bosses 1 and 3, while 16 and 45 are also tapped
        // themselves. Level 1 needs no key, because the map opens it.
        for (int n : {15, 16, 45}) {
            Prefs::SetInt("Level" + std::to_string(n), 1);
            Prefs::SetInt("StarLevel" + std::to_string(n), 1);
        }
        // Stored before opening, so that the page holding the button is the one shown and the tap
        // can reach it.
        Prefs::SetInt("World", c.world);
        Open("LevelManager");
        SCOPED_TRACE(c.button);
        Tap(c.button);
        // Choosing a level only opens the panel; the scene is requested by the Start button.
        EXPECT_EQ(Requested(), "");
        Tap(std::string(kPanel) + "/Start Button");
        EXPECT_EQ(Prefs::GetInt("CurrentLevel"), c.current);
        EXPECT_EQ(Requested(), c.scene);
        EXPECT_TRUE(Shown("/Canvas/Loading Panel"));
    }
}

TEST_F(MapTest, ThePlayPanelPopsByAQuarterAndSettlesBack) {
    Open("LevelManager");
    GameObject* panel = Obj("/Canvas/Play Panel");
    Tap(LevelPath(1));
    float peak = 1.f;
    for (int i = 0; i < 20; ++i) {
        // The scale is read before each step, so the size right after the tap counts too. Growth
        // of 0.05 over five steps gives 1 + 5 × 0.05 = 1.25, and the remaining steps leave time to
        // shrink back.
        peak = std::max(peak, panel->transform().localScale().x);
        Step();
    }
    EXPECT_NEAR(peak, 1.25f, 1e-4f) << "five steps of 0.05";
    EXPECT_NEAR(panel->transform().localScale().x, 1.f, 1e-5f);
    EXPECT_NEAR(panel->transform().localScale().y, 1.f, 1e-5f);
}

TEST_F(MapTest, HomeAndInviteButtons) {
    Open("LevelManager");
    // This test opens the map directly and never passes through the home screen, so it adds the
    // ads controller itself and gives it two steps to get ready.
    MakeWith<AdsController>("Ads");  // as the home screen leaves it
    Step(2);
    Tap("/Canvas/Bottom Bar/Invite Button");
    EXPECT_EQ(Prefs::GetInt("InviteAds"), 1);
    EXPECT_TRUE(Debug::Contains("InviteFriend"));
    Step(2);
    EXPECT_TRUE(ads->IsShowingFullScreen()) << "the invite button shows an interstitial";
    // The full-screen ad is closed, and a step is run, before the Home button is tapped.
    ads->Skip();
    Step();
    Tap("/Canvas/Top Bar/Home Button");
    EXPECT_EQ(Requested(), "Home");
}

// A map authored with too few level records or a button without its LevelButton says which and carries on.
TEST(MapData, FaultsAreNamedAndTheRestOfTheMapStillWorks) {
    // This test has no fixture to prepare things, so it empties the shared log itself before
    // searching it for messages.
    Debug::Clear();
    Engine engine;
    GameObject* map = engine.CreateObject("Map");
    auto* lm = map->AddComponent<LevelManager>();
    std::vector<LevelButton*> buttons;
    for (int i = 0; i < 3; ++i) {
        GameObject* b = engine.CreateObject("Button " + std::to_string(i), map);
        b->AddComponent<UiButton>();
        // The middle button gets no LevelButton, so the vector holds those of buttons 0 and 2, and
        // buttons[1] would belong to Button 2.
        if (i != 1) buttons.push_back(b->AddComponent<LevelButton>());
        lm->buttonLevelList.push_back(b);
    }
    // Two records for three buttons make the lists differ in length, and no world pages are added
    // at all. The first frame has to report each of these faults and still set up level 1.
    for (int i = 0; i < 2; ++i) {
        auto* rec = map->AddComponent<LevelManager::Level>();
        rec->levelText = std::to_string(i + 1);
        lm->levelList.push_back(rec);
    }
    // The lists are filled before this frame because the manager checks them when it first runs.
    engine.RunFrames(1);
    // Reads the log afresh on every call, so it also finds messages written by the later calls to
    // the manager.
    auto logged = [](const std::string& part) {
        return std::any_of(Debug::Lines().begin(), Debug::Lines().end(),
                           [&](const LogLine& l) { return l.text.find(part) != std::string::npos; });
    };
    EXPECT_TRUE(logged("levelList holds 2 levels for 3 buttons"));
    EXPECT_TRUE(logged("'/Map/Button 1' has no LevelButton"));
    EXPECT_TRUE(logged("listWorldObjs holds 0 pages"));
    EXPECT_EQ(buttons[0]->unLock, 1) << "level 1 still opens";
    EXPECT_TRUE(map->FindChild("Button 0")->GetComponent<UiButton>()->interactable);
    // Boss 1 depends on level 15, but the list ends at level 2, so the lookup has to fail cleanly.
    lm->PlayBoss1();  // no entry for level 15: refused, not a crash
    EXPECT_TRUE(logged("no entry for level 15"));
    lm->LoadLevels();  // nothing chosen
    EXPECT_TRUE(logged("start pressed with no level chosen"));
}

}  // namespace
}  // namespace fh::test
