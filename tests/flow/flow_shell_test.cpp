/*
 * Loads the first level from the game's own assets and works its user interface as a player would.
 * Load seeds the stored coins and level number, loads the scene at once and keeps pointers to the
 * controllers that the tests query. Buttons are looked up by path and clicked directly, and the
 * results are read from panels, stored values, the time scale and the log. Level changes are
 * checked by the name asked of the loading screen, without waiting for the new scene.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/scene/scene_manager.h"
#include "platform/ui/ui_button.h"
#include "tests/flow/flow_fixture.h"

namespace fh::test {
namespace {

// The shipped level shell around the first level: its panels' buttons reach the controllers they name.
class ShellTest : public FlowTest {
protected:
    // Returns void because gtest's ASSERT macros work only in void functions; what it finds is
    // left in the members. The stored values are written first so that the scene starts with them.
    void Load() {
        Prefs::SetInt("Coin", 150);
        Prefs::SetInt("CurrentLevel", 1);
        scenes = SceneManager::Install(*engine, std::string(FH_SOURCE_DIR) + "/assets");
        const bool loaded = scenes->LoadSceneNow("Level1");
        // Collects the log so that a failed load prints the messages that came with it.
        std::string log;
        for (const auto& l : Debug::Lines()) log += l.text + "\n";
        ASSERT_TRUE(loaded) << log;
        Step();
        game = GameController::Instance();
        ASSERT_NE(game, nullptr);
        shellLoading = FindObjectOfType<LoadingScreen>();
    }
    // The path is relative to the Canvas, with a slash between parent and child, as in "HUD/Pause
    // button". A missing object is reported with its path through EXPECT, which, unlike ASSERT, is
    // allowed in a function that returns a value.
    UiButton* Button(const std::string& path) {
        GameObject* o = engine->Find("Canvas")->FindChild(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? o->GetComponent<UiButton>() : nullptr;
    }
    GameObject* Panel(const std::string& name) { return engine->Find("Canvas")->FindChild(name); }

    std::shared_ptr<SceneManager> scenes;
    LoadingScreen* shellLoading = nullptr;
};

TEST_F(ShellTest, ThePauseButtonsPauseResumeAndFlipTheSound) {
    Load();
    Button("HUD/Pause button")->Click();
    EXPECT_EQ(Time::timeScale(), 0.f);
    ASSERT_TRUE(Panel("Pause Panel")->activeSelf());
    // Frames still run at time scale 0, so the level label can be read after a step in the paused
    // game.
    Step();
    EXPECT_EQ(engine->Find("Canvas")->FindChild("Pause Panel/Frame/Level text")->GetComponent<UiText>()->text, "World 1-1");
    Button("Pause Panel/Frame/Buttons/Sound button")->Click();
    EXPECT_EQ(Prefs::GetInt("Mute"), 1);
    EXPECT_FALSE(Panel("Pause Panel/Frame/Buttons/Sound button/Sound on")->activeSelf());
    Button("Pause Panel/Frame/Buttons/Sound button")->Click();
    EXPECT_EQ(Prefs::GetInt("Mute"), 0);
    Button("Pause Panel/Frame/Buttons/Resume button")->Click();
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_FALSE(Panel("Pause Panel")->activeSelf());
    Press(Key::Escape);
    Step();
    EXPECT_TRUE(Panel("Pause Panel")->activeSelf()) << "Escape pauses too";
    Release(Key::Escape);
    Step();
    Button("Pause Panel/Frame/Buttons/Map button")->Click();
    // Leaving by the map button must also undo the pause, or the time scale of 0 would carry over
    // to the next scene.
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_EQ(shellLoading->RequestedLevel(), "LevelManager");
}

TEST_F(ShellTest, TheContinueButtonsPayOrWatchAndTheWinRowLeadsOn) {
    Load();
    game->CheckPointUnlock();
    game->GameOver();
    ASSERT_TRUE(Panel("Continue Panel")->activeSelf());
    Button("Continue Panel/Frame/Continue button")->Click();
    // Load stored 150 coins and a paid continue costs 100, which leaves 50.
    EXPECT_EQ(Prefs::GetInt("Coin"), 50);
    EXPECT_FALSE(Panel("Continue Panel")->activeSelf());
    StepSeconds(1.1);
    game->GameOver();
    Button("Continue Panel/Frame/Video button")->Click();
    // No ad is shown in a test; the request is recognised by its line in the log.
    EXPECT_TRUE(Debug::Contains("ShowRewardedAd"));

    game->WinGame();
    ASSERT_TRUE(Panel("Win Panel")->activeSelf());
    ASSERT_TRUE(Panel("Win Panel/Frame/Buttons")->activeSelf()) << "no star: the buttons at once";
    Step();
    Press(Key::Enter);  // the keyboard picks the next level first
    Step();
    // The name is asked for in lower case, which works because the scene manager ignores case when
    // it looks for a scene.
    EXPECT_EQ(shellLoading->RequestedLevel(), "level2");
    EXPECT_EQ(Prefs::GetInt("CurrentLevel"), 2);
}

TEST_F(ShellTest, TheEndFlagOfTheFirstLevelWinsIt) {
    Load();
    GameObject* target = engine->Find("Map")->FindChild("Objects/Target");
    ASSERT_NE(target, nullptr);
    auto* control = target->GetComponent<CheckpointControl>();
    ASSERT_NE(control, nullptr);
    auto* hero = FindObjectOfType<PlayerController>();
    // The trigger callback is called directly with the hero's collider, so the hero needn't cross
    // the level to touch the flag.
    control->OnTriggerEnter2D(hero->GetComponent<CircleCollider2D>());
    EXPECT_TRUE(target->FindChild("Flag")->activeSelf());
    StepSeconds(1.1);
    EXPECT_TRUE(Panel("Win Panel")->activeSelf());
    // Winning level 1 stores a 1 under the next level's key.
    EXPECT_EQ(Prefs::GetInt("Level2"), 1);
}

TEST_F(ShellTest, TheHeroShootsFromTheShellsPool) {
    // Set before Load, so the hero starts the level with bullets to fire.
    Prefs::SetInt("Bullet", 3);
    Load();
    auto* pooler = engine->Find("BulletPooler")->GetComponent<ObjectPooler>();
    ASSERT_NE(pooler, nullptr);
    EXPECT_EQ(pooler->ListPools().size(), 5u);
    FindObjectOfType<PlayerController>()->Fire();
    // The shot has to show up as the first entry of the pool, switched on.
    EXPECT_EQ(pooler->ListPools()[0]->name(), "Bullet(Clone)");
    EXPECT_TRUE(pooler->ListPools()[0]->activeSelf());
}

}  // namespace
}  // namespace fh::test
