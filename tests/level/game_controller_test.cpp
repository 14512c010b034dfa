/*
 * Plays whole levels built by the LevelTest fixture and checks what the game controller does to
 * health, hearts, effects, the floor, the menus and the checkpoint. A test stores the values it
 * needs in Prefs, calls BuildLevel and takes one Step, so that start logic has run before it
 * asserts. It then acts through the controller or the hero and advances at 60 steps a second,
 * because kicks, panels and respawns arrive some steps after their cause.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/template.h"
#include "tests/support/level_fixture.h"

namespace fh::test {
namespace {

class GameControllerTest : public LevelTest {
protected:
    std::array<bool, 3> HeartsShown() const {
        return {hearts[0]->activeSelf(), hearts[1]->activeSelf(), hearts[2]->activeSelf()};
    }
    // Rounds to the nearest step at 60 steps a second, since a plain cast would lose a step
    // whenever the product falls just below a whole number. For example, 0.55 s becomes 33 steps.
    void StepSeconds(float s) { Step(static_cast<int>(s * 60.f + 0.5f)); }
    /// Takes the hero off the ground so it drops onto the level's floor.
    void DropHeroOntoFloor() {
        heroObject->transform().SetPosition({100, -5, 0});
        // The wait ends when the floor turns into a trigger or after 120 steps (two seconds)
        // without it, so callers assert isTrigger themselves before going on.
        StepUntil([&] { return floor->isTrigger; }, 120);
    }
};

TEST_F(GameControllerTest, StartReadsLevelAndWorldStartsMusicAndHidesBanner) {
    Prefs::SetInt("World", 2);
    Prefs::SetInt("CurrentLevel", 17);
    BuildLevel();
    Step();
    EXPECT_EQ(game->CurrentLevel(), 17);
    EXPECT_EQ(game->Blood(), 3);
    EXPECT_TRUE(Debug::Contains("World 2"));
    EXPECT_TRUE(Debug::Contains("HideBanner"));
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(music->clip == "music_level_a" || music->clip == "music_level_b") << music->clip;
    EXPECT_EQ(GameController::Instance(), game);
}

TEST_F(GameControllerTest, LevelNameReadsWorldAndLevelOrBoss) {
    struct Case { int world, level; const char* expect; };
    for (const Case c : {Case{1, 7, "World 1-7"}, Case{3, 45, "World 3-45"}, Case{2, -2, "BOSS"}}) {
        Prefs::SetInt("CurrentLevel", c.level);
        Prefs::SetInt("World", 1);
        // Removes the previous case's level. The values stored just above survive this and serve
        // the level built next.
        engine->ClearScene();
        BuildLevel();
        Step();
        Prefs::SetInt("World", c.world);  // the label follows the store, not the value read at start
        game->SetLevelName(levelInGameOver);
        EXPECT_EQ(levelInGameOver->text, c.expect);
    }
}

TEST_F(GameControllerTest, ThreeHitsHideTheHeartsOneByOneAndTheThirdKillsOnce) {
    BuildLevel();
    Step();
    EXPECT_EQ(HeartsShown(), (std::array<bool, 3>{true, true, true}));
    // Row n holds the hearts expected after hit n + 1: they go out from the last index to the
    // first.
    const std::array<std::array<bool, 3>, 3> after = {{{true, true, false}, {true, false, false}, {false, false, false}}};
    for (int hit = 0; hit < 3; ++hit) {
        hero->Bleed(1);
        EXPECT_EQ(HeartsShown(), after[hit]) << "after hit " << hit + 1;
        EXPECT_EQ(hero->IsDead(), hit == 2);
        Step(10);
    }
    EXPECT_EQ(LogCount("Vibrate"), 1) << "the death vibrates once";
    EXPECT_TRUE(heroCollider->isTrigger) << "a dead hero falls through the level";
    EXPECT_EQ(game->Blood(), 0);
}

TEST_F(GameControllerTest, HeartPickupHealsUpToThreeAndAlwaysSparkles) {
    BuildLevel();
    Step();
    GameObject* pickup = Make("Heart item", {4, 2, 0});
    game->AddBlood(&pickup->transform());
    EXPECT_EQ(game->Blood(), 3) << "full health stays at 3";
    EXPECT_TRUE(heartEffect->isPlaying());
    EXPECT_EQ(heartEffect->transform().position(), (Vec3{4, 2, 0}));

    hero->Bleed(1);
    Step(70);
    hero->Bleed(1);
    ASSERT_EQ(game->Blood(), 1);
    pickup->transform().SetPosition({6, 1, 0});
    game->AddBlood(&pickup->transform());
    EXPECT_EQ(game->Blood(), 2);
    EXPECT_EQ(HeartsShown(), (std::array<bool, 3>{true, true, false}));
    EXPECT_EQ(heartEffect->transform().position(), (Vec3{6, 1, 0}));
    Step(70);
    // Health went 3, 2, 1 and back to 2, so this hit must leave 1. Had the pickup only lit a heart
    // without raising health, the hero would die here.
    hero->Bleed(1);
    EXPECT_EQ(game->Blood(), 1);
    EXPECT_FALSE(hero->IsDead());
}

TEST_F(GameControllerTest, BulletHitMovesTheOneEffectAndPickupsGetTheirOwnSparkle) {
    Template sparkle("CoinSparkle");
    sparkle.root()->AddComponent<ParticleSystem>();
    BuildLevel();
    // The controller gets a pointer to this local template, so it must be set before the first
    // pickup and the template must outlive the last one.
    game->coinSelected = &sparkle;
    Step();
    GameObject* a = Make("Coin A", {1, 1, 0});
    GameObject* b = Make("Coin B", {2, 1, 0});
    game->BulletGun(&a->transform());
    game->BulletGun(&b->transform());
    EXPECT_EQ(bulletGun->transform().position(), (Vec3{2, 1, 0}));
    EXPECT_TRUE(bulletGun->isPlaying());

    // At the first count copy A is 31 steps old and B is 1. After 33 more steps A is at 64, past
    // its second, while B is at 34; another 30 steps bring B to 64 as well.
    game->CoinSelectedParticle(&a->transform());
    Step(30);
    game->CoinSelectedParticle(&b->transform());
    Step();
    auto copies = engine->FindObjectsOfType<ParticleSystem>();
    int clones = 0;
    for (auto* p : copies)
        if (p->gameObject()->name() == "CoinSparkle(Clone)") ++clones;
    EXPECT_EQ(clones, 2) << "overlapping pickups each get their own copy";
    StepSeconds(0.55f);
    clones = 0;
    for (auto* p : engine->FindObjectsOfType<ParticleSystem>())
        if (p->gameObject()->name() == "CoinSparkle(Clone)") ++clones;
    EXPECT_EQ(clones, 1) << "the first copy is gone 1 s after its pickup";
    StepSeconds(0.5f);
    EXPECT_EQ(engine->Find("CoinSparkle(Clone)"), nullptr);
}

TEST_F(GameControllerTest, FallOntoFloorKicksOpensAndEndsThePlay) {
    BuildLevel();
    Step();
    DropHeroOntoFloor();
    ASSERT_TRUE(floor->isTrigger) << "the floor opens so the hero falls through";
    Step(2);  // the kick acts at the next physics step
    EXPECT_GT(heroBody->velocity().y, 5.f) << "the hero is kicked upwards";
    EXPECT_TRUE(game->isGameOver);
    EXPECT_EQ(LogCount("Vibrate"), 1) << "a hero falling alive vibrates at game over";
    EXPECT_TRUE(hero->IsDead());
    EXPECT_FALSE(continueMenu->activeSelf()) << "no checkpoint, no continue";
    StepSeconds(0.6f);
    EXPECT_TRUE(gameOverMenu->activeSelf());
    EXPECT_EQ(Played("die"), 1);
    EXPECT_EQ(levelInGameOver->text, "World 1-1");
}

TEST_F(GameControllerTest, FallAfterGameOverBeganKicksAndOpensButStartsNoSecondGameOver) {
    BuildLevel();
    Step();
    // Setting the flag by hand imitates a game over already under way: the landing still kicks the
    // hero and opens the floor, but must not kill, vibrate or bring up the panel.
    game->isGameOver = true;
    DropHeroOntoFloor();
    ASSERT_TRUE(floor->isTrigger);
    Step(2);
    EXPECT_GT(heroBody->velocity().y, 5.f);
    StepSeconds(1.f);
    EXPECT_EQ(LogCount("Vibrate"), 0);
    EXPECT_FALSE(gameOverMenu->activeSelf());
    EXPECT_FALSE(hero->IsDead());
}

TEST_F(GameControllerTest, RespawnBringsTheHeroBackAtTheLastCheckpointAfterOneSecond) {
    BuildLevel({.startPoint = {-3, 0, 0}});
    GameObject* crusher = Make("Crusher", {50, 5, 0});
    game->ramie = crusher;
    Step();
    for (int i = 0; i < 3; ++i) {
        hero->Bleed(-1);
        Step(70);
    }
    ASSERT_TRUE(hero->IsDead());
    game->GameOver();
    // No fall has happened here, so the floor is opened by hand to let the check below see
    // RespawnPlayer close it.
    floor->SetTrigger(true);

    // Before any checkpoint the respawn point is the level's start.
    game->RespawnPlayer();
    EXPECT_FALSE(floor->isTrigger) << "the floor turns solid at once";
    // 54 steps and then 12 more put the one-second respawn between the two checks, with about six
    // steps of margin on each side.
    StepSeconds(0.9f);
    EXPECT_TRUE(hero->IsDead()) << "the respawn waits a second";
    StepSeconds(0.2f);
    EXPECT_FALSE(hero->IsDead());
    EXPECT_FALSE(game->isGameOver);
    EXPECT_EQ(game->Blood(), 3);
    EXPECT_EQ(HeartsShown(), (std::array<bool, 3>{true, true, true}));
    EXPECT_EQ(heroObject->transform().position().x, -3.f);
    EXPECT_EQ(heroObject->tag(), "Player");
    EXPECT_FALSE(heroCollider->isTrigger);
    EXPECT_EQ(crusher->transform().position(), (Vec3{-4, 0, 0}));
    EXPECT_EQ(continueTime->text, "5");

    // A checkpoint moves the respawn point.
    GameObject* checkpoint = Make("Checkpoint", {12, 3, 0});
    game->currentCheckpoint = checkpoint;
    game->CheckPointUnlock();
    EXPECT_TRUE(game->IsCheckPoint());
    EXPECT_EQ(Played("checkpoint"), 1);
    game->RespawnPlayer();
    StepSeconds(1.1f);
    EXPECT_EQ(heroObject->transform().position().x, 12.f);
}

TEST_F(GameControllerTest, ResetReloadsThisLevelThroughTheLoadingScreen) {
    Prefs::SetInt("CurrentLevel", 7);
    BuildLevel();
    Step();
    game->Reset();
    EXPECT_TRUE(loadingPanel->activeSelf());
    EXPECT_EQ(loadingScreen->RequestedLevel(), "level7");
}

TEST_F(GameControllerTest, GameOverAfterCheckpointOffersContinueCountingDownFromFive) {
    struct Case { int coins; float alpha; };
    // 99 and 100 lie on either side of the amount at which the button turns from faded to opaque.
    // The last level, with 100 coins, stays up for the countdown below.
    for (const Case c : {Case{99, 0.3f}, Case{100, 1.f}}) {
        engine->ClearScene();
        Prefs::SetInt("Coin", c.coins);
        BuildLevel();
        Step();
        game->CheckPointUnlock();
        game->GameOver();
        EXPECT_TRUE(continueMenu->activeSelf());
        EXPECT_EQ(continueTime->text, "5");
        EXPECT_FLOAT_EQ(buttonContinue->GetComponent<UiImage>()->color.a, c.alpha) << c.coins << " coins";
    }
    // The countdown: one digit a second down to 0, then the game-over panel 1.5 s later.
    std::string shown = continueTime->text;
    // 330 steps are 5.5 s. The 0 appears at about 5 s and the panel is due at about 6.5 s, so it
    // is still hidden after the loop and visible 1.5 s later. A digit is appended only when it
    // differs from the last one recorded.
    for (int i = 0; i < 5 * 60 + 30; ++i) {
        Step();
        if (continueTime->text != shown.substr(shown.size() - 1)) shown += continueTime->text;
    }
    EXPECT_EQ(shown, "543210");
    EXPECT_FALSE(continueMenu->activeSelf());
    EXPECT_FALSE(gameOverMenu->activeSelf());
    StepSeconds(1.5f);
    EXPECT_TRUE(gameOverMenu->activeSelf());
    EXPECT_FALSE(game->IsCheckPoint()) << "the final game over takes the checkpoint away";
}

}  // namespace
}  // namespace fh::test
