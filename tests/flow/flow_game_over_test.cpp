/*
 * Plays through what ends or interrupts a level: the continue offer with its countdown, the game
 * over panel, the ad count, pausing and the changes of scene. A test stores its settings, builds
 * the level with Ready, then calls the level controller or sends input and steps frames of 1/64 s,
 * so delays are checked to the exact frame. DieAfterCheckpoint leads into the continue offer and
 * DigitChanges records its countdown. Tests that loop over cases clear the scene between rounds
 * and store their values again.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/flow/flow_fixture.h"

namespace fh::test {
namespace {

// The helpers use the hero, controller and panels of the level that Ready builds, so Ready comes
// first in a test or round. Only AddAds and further stored values go ahead of it.
class GameOverTest : public FlowTest {
protected:
    // The values are stored before the level is built so that it starts with them, and the closing
    // Step lets the components start. Boss levels are negative numbers: -2 is replayed as
    // levelBoss2.
    void Ready(int coins = 0, int level = 3) {
        Prefs::SetInt("Coin", coins);
        Prefs::SetInt("CurrentLevel", level);
        BuildFlowLevel();
        checkpoint = Make("Checkpoint", {6, 0, 0});
        Step();
    }
    /// The hero dies by hits after reaching the checkpoint, then meets the pit: the continue offer opens.
    void DieAfterCheckpoint() {
        // These two lines belong together: the first says where the hero comes back, the second
        // unlocks continuing. Without them GameOver skips the offer, as the test of a pit before
        // any checkpoint shows.
        game->currentCheckpoint = checkpoint;
        game->CheckPointUnlock();
        // Three hits use up a full hero, whose Blood reads 3 after a respawn.
        for (int i = 0; i < 3; ++i) {
            hero->Bleed(1);
            Step(2);
        }
        // A failed ASSERT leaves this helper but not the test that called it, so the test's later
        // expectations then fail as well.
        ASSERT_TRUE(hero->IsDead());
        game->GameOver();
    }
    /// The continue digits frame by frame for the given frames, and the frames at which they changed.
    std::vector<std::pair<int, std::string>> DigitChanges(int frames) {
        // The entry for frame 0 is the text at the moment of the call. Later frames count from the
        // call, not from the opening of the offer.
        std::vector<std::pair<int, std::string>> out{{0, continueTime->text}};
        for (int f = 1; f <= frames; ++f) {
            Step();
            if (continueTime->text != out.back().second) out.emplace_back(f, continueTime->text);
        }
        return out;
    }
    GameObject* checkpoint = nullptr;
};

TEST_F(GameOverTest, TheFirstOfferCountsFiveToZeroASecondApartThenTheGameOverPanelAtSixAndAHalf) {
    Ready(0);
    DieAfterCheckpoint();
    EXPECT_EQ(LogCount("Vibrate"), 1) << "the death vibrated; the game over does not again";
    EXPECT_TRUE(continueMenu->activeSelf());
    EXPECT_TRUE(heroAnimator->GetBool("isBleed"));
    // The window of 320 frames ends on the very frame that brings the 0, so the check below sees
    // the panel closed on that frame.
    const auto changes = DigitChanges(5 * 64);
    const std::vector<std::pair<int, std::string>> expect = {{0, "5"}, {64, "4"}, {128, "3"}, {192, "2"}, {256, "1"}, {320, "0"}};
    EXPECT_EQ(changes, expect);
    EXPECT_FALSE(continueMenu->activeSelf()) << "the panel closes at 0";
    // 320 + 95 makes 415 frames, one short of the 416 that are 6.5 s.
    Step(95);  // 6.484 s after the game over
    EXPECT_FALSE(gameOverMenu->activeSelf());
    EXPECT_EQ(Played("die"), 0);
    Step(1);  // 6.5 s
    EXPECT_TRUE(gameOverMenu->activeSelf());
    EXPECT_EQ(Played("die"), 1);
    EXPECT_FALSE(game->IsCheckPoint());
    EXPECT_EQ(Prefs::GetInt("TurnShowAds"), 0) << "running out counts no ad";
}

TEST_F(GameOverTest, PayingNeedsAHundredStoredCoins) {
    struct Case { int coins; float alpha; bool continues; int left; };
    // 99 and 100 sit on either side of the price. With 250 the rest is 150, so exactly a hundred
    // is taken and not the whole purse.
    for (const Case c : {Case{99, 0.3f, false, 99}, Case{100, 1.f, true, 0}, Case{250, 1.f, true, 150}}) {
        engine->ClearScene();
        // Without this the "ok" logged for 100 coins would also satisfy the case of 250.
        Debug::Clear();
        Ready(c.coins);
        DieAfterCheckpoint();
        EXPECT_FLOAT_EQ(buttonContinue->GetComponent<UiImage>()->color.a, c.alpha) << c.coins << " coins";
        // 96 frames are well inside the five-second countdown, so the offer is still open when
        // UseCoin is called.
        StepSeconds(1.5);
        game->UseCoin();
        EXPECT_EQ(Prefs::GetInt("Coin"), c.left) << c.coins << " coins";
        EXPECT_EQ(data->_Coin(), c.left);
        EXPECT_EQ(coinText->text, std::to_string(c.left));
        EXPECT_EQ(Debug::Contains("ok"), c.continues);
        EXPECT_EQ(continueMenu->activeSelf(), !c.continues) << "paying closes the offer at once";
        StepSeconds(1.0);
        EXPECT_EQ(hero->IsDead(), !c.continues) << c.coins << " coins";
        if (c.continues) {
            EXPECT_EQ(heroObject->transform().position().x, 6.f) << "back at the checkpoint";
            EXPECT_EQ(game->Blood(), 3);
        }
    }
}

TEST_F(GameOverTest, AVideoContinuesWhetherOrNotOneIsReady) {
    // The round without ads runs first, before this test has added a service to the engine.
    for (bool withAds : {false, true}) {
        engine->ClearScene();
        Debug::Clear();
        if (withAds) AddAds();
        Ready(0);
        if (withAds) {
            // Waits for a loaded video. Otherwise this round could pass without showing one and
            // would only repeat the round before.
            ASSERT_LE(StepUntil([&] { return ads->IsReady(AdsController::rewardedVedio); }, 20), 20);
        }
        DieAfterCheckpoint();
        game->WatchVideo();
        EXPECT_TRUE(Debug::Contains("j"));
        EXPECT_TRUE(Debug::Contains("ShowRewardedAd"));
        if (withAds) {
            ASSERT_TRUE(ads->FullScreen().has_value());
            EXPECT_EQ(ads->FullScreen()->kind, AdKind::Rewarded);
            ads->Skip();  // however it ends, the continue stands
        }
        // 1.1 * 64 + 0.5 is 70.9, cut to 70 frames: a little more than the 64 that are enough
        // after paying.
        StepSeconds(1.1);
        EXPECT_FALSE(hero->IsDead()) << (withAds ? "with" : "without") << " an ad service";
        EXPECT_EQ(heroObject->transform().position().x, 6.f);
    }
}

TEST_F(GameOverTest, ALaterOfferInTheSameSceneOpensAtFourAndKeepsTheFirstCountdownsBeat) {
    Ready(0);
    DieAfterCheckpoint();
    // The frame of the first offer is the anchor for the beat that the second offer is measured
    // against.
    const std::int64_t firstOffer = Time::frameCount();
    StepSeconds(2.5);  // showing 3
    game->WatchVideo();
    StepSeconds(1.75);  // the countdown ticked once more while the offer stayed open
    ASSERT_FALSE(hero->IsDead());
    EXPECT_EQ(continueTime->text, "4") << "the respawn shows the tick it missed";
    for (int i = 0; i < 3; ++i) {
        hero->Bleed(-1);
        Step(2);
    }
    game->GameOver();
    EXPECT_TRUE(continueMenu->activeSelf());
    EXPECT_EQ(continueTime->text, "4");
    // The countdown started by the first offer ticks on its own beat, a whole second after the first offer.
    const int first = 64 - static_cast<int>((Time::frameCount() - firstOffer) % 64);
    // 160 + 112 + 6 frames have passed since the first offer, 278 in all. 278 % 64 is 22, so the
    // next tick comes after 42 frames and the others at 106, 170 and 234. A remainder of 0 would
    // give 64, where the old beat could not be told from that of a fresh countdown.
    ASSERT_LT(first, 64);
    // With first below 64 the last change comes at frame 255 at the latest, so 256 frames hold
    // them all.
    const auto changes = DigitChanges(4 * 64);
    const std::vector<std::pair<int, std::string>> expect = {
        {0, "4"}, {first, "3"}, {first + 64, "2"}, {first + 128, "1"}, {first + 192, "0"}};
    EXPECT_EQ(changes, expect);
    EXPECT_FALSE(continueMenu->activeSelf());
    // The 0 came at frame 234, and the game over panel is due 96 frames later, at 330. This step
    // ends at 352.
    StepSeconds(1.5);
    EXPECT_TRUE(gameOverMenu->activeSelf());
}

TEST_F(GameOverTest, APitBeforeAnyCheckpointGoesStraightToGameOver) {
    // 500 coins would pay for five continues, so it is the lack of a checkpoint and not of money
    // that keeps the offer shut.
    Ready(500);
    game->GameOver();
    EXPECT_EQ(LogCount("Vibrate"), 1) << "a hero falling alive vibrates";
    EXPECT_FALSE(continueMenu->activeSelf());
    // This comes to 31 frames. The single Step below is the 32nd, which completes the half second.
    StepSeconds(0.5 - 1.0 / 64);
    EXPECT_FALSE(gameOverMenu->activeSelf());
    Step();
    EXPECT_TRUE(gameOverMenu->activeSelf());
    EXPECT_EQ(Played("die"), 1);
}

TEST_F(GameOverTest, EveryThirdCountedActionShowsOneInterstitial) {
    AddAds();
    Ready(0, 4);
    // The ad must be loaded before the first action, or the third could find nothing to show.
    ASSERT_LE(StepUntil([&] { return ads->IsReady(AdsController::interstitial); }, 20), 20);
    std::vector<int> stored;
    int shown = 0;
    // Replay, back to the map and next level share one count.
    for (int i = 0; i < 6; ++i) {
        if (i % 3 == 0) game->Replay();
        else if (i % 3 == 1) game->BackToMap();
        else game->NextLevel();
        stored.push_back(Prefs::GetInt("TurnShowAds"));
        if (ads->IsShowingFullScreen()) {
            ++shown;
            EXPECT_EQ(ads->FullScreen()->kind, AdKind::Interstitial);
            // An ad left open would still be showing in the next round and be counted twice.
            ads->Skip();
        }
        Step(2);
    }
    EXPECT_EQ(stored, (std::vector<int>{1, 2, 0, 1, 2, 0}));
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(LogCount("ShowInterstitial"), 2);
}

TEST_F(GameOverTest, TheCountRestartsEvenWithNoAdToShowAndCarriesOverFromTheStore) {
    // Stored before Ready so that the controller takes it up. The first Replay then makes 2, the
    // second reaches three and stores 0, and the last two give 1 and 2.
    Prefs::SetInt("TurnShowAds", 1);
    Ready();
    std::vector<int> stored;
    for (int i = 0; i < 4; ++i) {
        game->Replay();
        stored.push_back(Prefs::GetInt("TurnShowAds"));
    }
    EXPECT_EQ(stored, (std::vector<int>{2, 0, 1, 2}));
    EXPECT_EQ(game->TurnAds(), 2);
}

TEST_F(GameOverTest, PauseStopsGameTimeAndItsPopUntilResume) {
    Ready();
    // A known scale of 1 before the pop starts, so that both checks below have something to
    // compare with.
    pauseMenu->transform().SetLocalScale({1, 1, 1});
    // The hero is freed, lifted to 4 and given one frame to start falling. A hero at rest would
    // keep its place even if the pause failed.
    heroBody->SetKinematic(false);
    heroObject->transform().SetPosition({0, 4, 0});
    Step();
    game->Pause();
    EXPECT_EQ(Time::timeScale(), 0.f);
    EXPECT_TRUE(pauseMenu->activeSelf());
    EXPECT_EQ(Played("button_click"), 1);
    const Vec3 held = heroObject->transform().position();
    const float clock = Time::time();
    Step(30);
    EXPECT_EQ(heroObject->transform().position(), held) << "nothing falls while paused";
    EXPECT_EQ(Time::time(), clock);
    EXPECT_EQ(pauseMenu->transform().localScale(), (Vec3{1, 1, 1})) << "the pop waits in game time";

    game->Resume();
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_FALSE(pauseMenu->activeSelf());
    EXPECT_EQ(Played("button_click"), 2);
    // The pop goes on with game time although the panel is hidden by now, and 12 frames are enough
    // for it to end.
    Step(12);
    EXPECT_NE(heroObject->transform().position(), held);
    EXPECT_NEAR(pauseMenu->transform().localScale().x, 1.f, 1e-5f) << "the unseen pop leaves the authored scale";
}

TEST_F(GameOverTest, EscapeTogglesThePauseButNotOverAnotherPanel) {
    Ready();
    Press(Key::Escape);
    Step();
    EXPECT_TRUE(pauseMenu->activeSelf());
    EXPECT_EQ(Time::timeScale(), 0.f);
    Step();
    EXPECT_TRUE(pauseMenu->activeSelf()) << "a held key pauses once";
    Release(Key::Escape);
    // A frame with the key up has to pass, or the next Press would look like the same key still
    // held.
    Step();
    Press(Key::Escape);
    Step();
    EXPECT_FALSE(pauseMenu->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1.f);
    Release(Key::Escape);
    Step();

    // The on-screen pause control does the same.
    PressButton("Pause");
    Step();
    EXPECT_TRUE(pauseMenu->activeSelf());
    ReleaseButton("Pause");
    Step();
    // Closed through the controller so that time runs again before the panels are tried.
    game->Resume();

    for (GameObject* panel : {gameOverMenu, loadingPanel}) {
        panel->SetActive(true);
        Press(Key::Escape);
        Step();
        EXPECT_FALSE(pauseMenu->activeSelf()) << "no pause over " << panel->name();
        EXPECT_EQ(Time::timeScale(), 1.f);
        // The key is let go and the panel hidden so that the next round starts with a fresh press
        // and a single panel open.
        Release(Key::Escape);
        Step();
        panel->SetActive(false);
    }
}

TEST_F(GameOverTest, ReplayReloadsThisLevelAtFullSpeedWithThreeBullets) {
    struct Case { int level; const char* scene; };
    for (const Case c : {Case{7, "level7"}, Case{-2, "levelBoss2"}, Case{-5, "levelBoss5"}, Case{0, ""}, Case{-6, ""}}) {
        engine->ClearScene();
        Ready(0, c.level);
        // The bullets, panels and pause are set to the opposite of what is expected, so each check
        // below proves that Replay changed something.
        Prefs::SetInt("Bullet", 0);
        gameOverMenu->SetActive(true);
        winGameMenu->SetActive(true);
        buttonsWin->SetActive(true);
        game->Pause();
        game->Replay();
        EXPECT_EQ(Time::timeScale(), 1.f);
        EXPECT_EQ(loadingScreen->RequestedLevel(), c.scene) << "level " << c.level;
        EXPECT_EQ(loadingPanel->activeSelf(), *c.scene != '\0');
        EXPECT_EQ(Prefs::GetInt("Bullet"), 3);
        EXPECT_FALSE(gameOverMenu->activeSelf());
        EXPECT_FALSE(winGameMenu->activeSelf());
        EXPECT_FALSE(buttonsWin->activeSelf());
    }
}

TEST_F(GameOverTest, BackToMapLoadsTheMapWithItsMusic) {
    Ready();
    gameOverMenu->SetActive(true);
    game->Pause();
    game->BackToMap();
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_EQ(loadingScreen->RequestedLevel(), "LevelManager");
    EXPECT_EQ(music->clip, "music_menu");
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FALSE(gameOverMenu->activeSelf());
}

class PauseManagerTest : public GameOverTest {
protected:
    // Call it after Ready, which provides pauseMenu, and before Pause. The panel is still hidden
    // then, so the manager starts on the first frame after it opens.
    PauseManager* MakePausePanel() {
        GameObject* soundButton = Make("Sound", {}, pauseMenu);
        soundOnIcon = Make("Sound on", {}, soundButton);
        auto* manager = pauseMenu->AddComponent<PauseManager>();
        manager->soundOn = soundOnIcon;
        manager->levelText = pauseLevel = MakeText("Pause level", pauseMenu);
        return manager;
    }
    GameObject* soundOnIcon = nullptr;
    UiText* pauseLevel = nullptr;
};

TEST_F(PauseManagerTest, OpensWithTheLevelLabelAndTheStoredSoundSetting) {
    struct Case { int mute; bool iconShown; };
    for (const Case c : {Case{0, true}, Case{1, false}}) {
        engine->ClearScene();
        Prefs::SetInt("Mute", c.mute);
        // Ready stores the level but not the world, so the world is set here. World 2 and level 18
        // make the label "World 2-18".
        Prefs::SetInt("World", 2);
        Ready(0, 18);
        MakePausePanel();
        game->Pause();
        Step();  // the panel's first frame starts it
        EXPECT_EQ(soundOnIcon->activeSelf(), c.iconShown) << "Mute " << c.mute;
        EXPECT_EQ(pauseLevel->text, "World 2-18");
    }
}

TEST_F(PauseManagerTest, TheSoundButtonFlipsTheStoredSetting) {
    Ready();
    PauseManager* manager = MakePausePanel();
    game->Pause();
    Step();
    // Store, music and icon have to change together. The icon stands for sound being on, so a Mute
    // of 1 hides it.
    manager->ChangeSound();
    EXPECT_EQ(Prefs::GetInt("Mute"), 1);
    EXPECT_TRUE(music->mute);
    EXPECT_FALSE(soundOnIcon->activeSelf());
    manager->ChangeSound();
    EXPECT_EQ(Prefs::GetInt("Mute"), 0);
    EXPECT_FALSE(music->mute);
    EXPECT_TRUE(soundOnIcon->activeSelf());
}

TEST_F(PauseManagerTest, ItsButtonsReachTheLevelController) {
    Ready(0, 5);
    PauseManager* manager = MakePausePanel();
    game->Pause();
    Step();
    manager->Resume();
    EXPECT_TRUE(Debug::Contains("Resume"));
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_FALSE(pauseMenu->activeSelf());
    // The manager started when the panel first opened, so its buttons work this time without
    // another Step.
    game->Pause();
    manager->Replay();
    EXPECT_TRUE(Debug::Contains("Replay"));
    EXPECT_EQ(loadingScreen->RequestedLevel(), "level5");
    // The map request replaces the one for level5 that Replay has just made.
    manager->BackToMap();
    EXPECT_EQ(loadingScreen->RequestedLevel(), "LevelManager");
}

}  // namespace
}  // namespace fh::test
