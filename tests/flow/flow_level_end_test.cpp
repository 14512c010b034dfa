/*
 * Covers the way out of a level: touching checkpoints and the end flag, the stored result of a
 * win, the stars on the win panel and the choice of the next level. Touches come from running the
 * hero into a trigger or, where timing or the hero's tag matters, from calling OnTriggerEnter2D
 * directly. Win, stars and next level are asked of the controller itself, so these tests need no
 * walk to the flag. Ready only builds the level; the test adds its checkpoints and then steps the
 * first frame.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/flow/flow_fixture.h"

namespace fh::test {
namespace {

class LevelEndTest : public FlowTest {
protected:
    // The parts a test looks at, as plain pointers to objects that belong to the scene. They are
    // of no use after ClearScene.
    struct Checkpoint {
        GameObject* object;
        CheckpointControl* control;
        GameObject* flag;
    };
    /// A checkpoint trigger standing on the ground, its flag held between 1 and 3.
    Checkpoint MakeCheckpoint(const std::string& name, float x, float flagY = 1.f) {
        // Centred at height 1 and 2 high, the trigger reaches from 0 to 2, and its width of 0.5
        // spans a quarter unit on either side of x.
        GameObject* cp = Make(name, {x, 1, 0});
        auto* box = cp->AddComponent<BoxCollider2D>();
        box->size = {0.5f, 2};
        box->isTrigger = true;
        // The flag is a child but is placed in world coordinates: with x at 3 its world position
        // is 3 too, not 6.
        GameObject* flag = Make(name + " flag", {x, flagY, 0}, cp);
        auto* control = cp->AddComponent<CheckpointControl>();
        control->flag = flag;
        // The range is in world height as well, not relative to the checkpoint.
        control->minY = 1.f;
        control->maxY = 3.f;
        return {cp, control, flag};
    }
    // No frame is stepped here, so checkpoints made right afterwards start together with the rest
    // of the level.
    void Ready(int level = 1, int world = 1) {
        Prefs::SetInt("CurrentLevel", level);
        Prefs::SetInt("World", world);
        BuildFlowLevel();
    }
    /// The hero runs right into whatever stands ahead.
    void RunRight(int frames) {
        // The move lasts until MoveRightUp, so leaving that out would keep the hero running
        // through the steps that follow.
        hero->MoveRightDown();
        Step(frames);
        hero->MoveRightUp();
    }
    // Reads the stars' own flags, so the count holds even while the win panel around them is
    // closed.
    int StarsShown() const { return stars[0]->activeSelf() + stars[1]->activeSelf() + stars[2]->activeSelf(); }
};

TEST_F(LevelEndTest, ReachingACheckpointRaisesItsFlagAndMovesTheRespawnPoint) {
    Ready();
    Checkpoint first = MakeCheckpoint("Checkpoint 1", 2.f);
    Checkpoint second = MakeCheckpoint("Checkpoint 2", 5.f);
    Step();
    EXPECT_FALSE(first.flag->activeSelf()) << "hidden until reached";
    RunRight(40);  // past the first one
    ASSERT_TRUE(first.control->IsTriggered());
    EXPECT_FALSE(second.control->IsTriggered());
    EXPECT_TRUE(first.flag->activeSelf());
    EXPECT_TRUE(game->IsCheckPoint());
    EXPECT_EQ(game->currentCheckpoint, first.object);
    EXPECT_EQ(Played("checkpoint"), 1);
    RunRight(40);
    EXPECT_EQ(game->currentCheckpoint, second.object) << "a later checkpoint moves the respawn point on";
    EXPECT_EQ(Played("checkpoint"), 2);

    // Back through the first one: it fired once and stays quiet.
    heroObject->transform().SetPosition({0, 0, 0});
    Step(5);
    RunRight(30);
    EXPECT_EQ(game->currentCheckpoint, second.object);
    EXPECT_EQ(Played("checkpoint"), 2);
}

TEST_F(LevelEndTest, AHurtHeroPassesACheckpointWithoutReachingIt) {
    Ready();
    Checkpoint cp = MakeCheckpoint("Checkpoint", 3.f);
    Step();
    // A hurt hero carries the tag "Bleed". The refused touch must not use the checkpoint up: the
    // same call succeeds below once the tag is "Player" again.
    heroObject->SetTag("Bleed");
    cp.control->OnTriggerEnter2D(heroCollider);
    EXPECT_FALSE(cp.control->IsTriggered());
    EXPECT_FALSE(game->IsCheckPoint());
    heroObject->SetTag("Player");
    cp.control->OnTriggerEnter2D(heroCollider);
    EXPECT_TRUE(cp.control->IsTriggered());
    EXPECT_EQ(game->currentCheckpoint, cp.object);
}

TEST_F(LevelEndTest, TheFlagIsHeldInItsRangeAndRisesFiveUnitsASecondToTheTop) {
    Ready();
    Checkpoint cp = MakeCheckpoint("Checkpoint", 3.f, -2.f);
    Step();
    EXPECT_EQ(cp.flag->transform().position().y, 1.f) << "a flag below its range jumps to the bottom";
    EXPECT_EQ(cp.flag->transform().position().x, 3.f);
    cp.control->OnTriggerEnter2D(heroCollider);
    // 8 frames at 5 units a second are 0.625, which takes the flag from 1 to 1.625.
    Step(8);  // 0.125 s
    EXPECT_NEAR(cp.flag->transform().position().y, 1.f + 5.f * 8.f / 64.f, 1e-4f);
    EXPECT_TRUE(cp.control->IsFlagMove());
    // The 2 units take 25.6 frames. On the 26th the flag would stand at about 3.03, so it is set
    // back to 3 and stops; 38 frames in all are past that.
    Step(30);
    EXPECT_FALSE(cp.control->IsFlagMove());
    EXPECT_EQ(cp.flag->transform().position().y, 3.f) << "the overshoot is pulled back to the top";
}

TEST_F(LevelEndTest, TheEndFlagWinsOneSecondAfterTheTouchAndIsNeverTheRespawnPoint) {
    Ready(7);
    // The helper builds it like any other checkpoint; what sets the end flag apart is its name.
    Checkpoint target = MakeCheckpoint("Target", 3.f);
    Step();
    target.control->OnTriggerEnter2D(heroCollider);
    EXPECT_TRUE(game->IsCheckPoint()) << "the end flag counts as a checkpoint";
    EXPECT_EQ(game->currentCheckpoint, startPoint);
    EXPECT_TRUE(target.flag->activeSelf());
    // 63 frames are 0.984 s, and the next one completes the second.
    Step(63);
    EXPECT_FALSE(winGameMenu->activeSelf());
    Step(1);
    EXPECT_TRUE(winGameMenu->activeSelf());
    EXPECT_EQ(heroObject->tag(), "Bleed");
    EXPECT_TRUE(heroBody->isKinematic());
}

TEST_F(LevelEndTest, WinningStoresTheResultOpensTheNextLevelAndLabelsThePanel) {
    // Each case credits its own world: the store lives on across the cases.
    struct Case { int level, world, stars; const char* label; const char* opened; const char* starKey; };
    for (const Case c : {Case{7, 1, 2, "World 1-7", "Level8", "StarLevel7"}, Case{15, 3, 3, "World 3-15", "Level16", "StarLevel15"},
                         Case{-2, 2, 1, "COMPLETED", "Level-1", "StarLevel-2"}}) {
        engine->ClearScene();
        // Played sounds are cleared so that one "win" can be expected in each case.
        audioSystem->ClearPlayed();
        Ready(c.level, c.world);
        Step();
        // The hero is set moving so that the zero velocity expected below is the work of WinGame.
        heroBody->SetVelocity({3, 4});
        // Stars are collected one by one, as in play, and their sum is expected both under the
        // level's key and in its world's total.
        for (int i = 0; i < c.stars; ++i) data->AddStarInLevel(1);
        game->WinGame();
        EXPECT_EQ(levelInWingame->text, c.label);
        EXPECT_EQ(Prefs::GetInt(c.opened), 1) << c.label;
        EXPECT_EQ(Prefs::GetInt(c.starKey), c.stars) << c.label;
        EXPECT_EQ(Prefs::GetInt("TotalStars" + std::to_string(c.world)), c.stars);
        EXPECT_TRUE(winGameMenu->activeSelf());
        EXPECT_EQ(heroObject->tag(), "Bleed");
        EXPECT_TRUE(heroBody->isKinematic());
        EXPECT_EQ(heroBody->velocity(), (Vec2{0, 0}));
        EXPECT_EQ(Played("win"), 1);
        EXPECT_FALSE(music->isPlaying()) << "the music stops for the win jingle";
    }
}

TEST_F(LevelEndTest, StarsAppearSevenTenthsOfASecondApartAndTheButtonsWithTheLast) {
    // The buttons appear at once when there is nothing to count up, for 0 stars and also for 4,
    // which is outside the range and shows none.
    struct Case { int stars; int shown; int buttonsAtFrame; };
    // 0.7 s = 44.8 frames: a wait ends on the first frame at or past it.
    for (const Case c : {Case{0, 0, 0}, Case{1, 1, 45}, Case{2, 2, 90}, Case{3, 3, 135}, Case{4, 0, 0}}) {
        engine->ClearScene();
        Ready();
        Step();
        game->ShowStar(c.stars);
        // 0 means the buttons were there right after the call, before a frame ran. -1 means not
        // yet, and if it is still -1 after 200 frames the case fails.
        int buttonsAt = buttonsWin->activeSelf() ? 0 : -1;
        std::vector<int> starFrames;
        for (int f = 1; f <= 200 && buttonsAt < 0; ++f) {
            // Counting before and after the frame gives the exact frame on which a star appeared.
            const int before = StarsShown();
            Step();
            if (StarsShown() > before) starFrames.push_back(f);
            if (buttonsWin->activeSelf()) buttonsAt = f;
        }
        EXPECT_EQ(buttonsAt, c.buttonsAtFrame) << c.stars << " stars";
        EXPECT_EQ(StarsShown(), c.shown) << c.stars << " stars";
        for (std::size_t i = 0; i < starFrames.size(); ++i)
            EXPECT_EQ(starFrames[i], 45 * static_cast<int>(i + 1)) << "star " << i + 1;
    }
}

TEST_F(LevelEndTest, AStarPopsByHalfAUnitAndSparklesWhereItStands) {
    Ready();
    Step();
    // A scale other than 1 shows that the pop adds to the star's own size: it gains 0.1 a frame up
    // to 2.5, loses it again over five frames and then rests at 2.
    stars[1]->transform().SetLocalScale({2, 2, 1});
    game->ShowStar(2);
    // The second star is due at frame 90, so the limit of 120 leaves room. The sparkles are
    // checked on the frame it appears, after they have moved on from the first star.
    StepUntil([&] { return stars[1]->activeSelf(); }, 120);
    EXPECT_EQ(starWin1->transform().position(), stars[1]->transform().position());
    EXPECT_EQ(starWin2->transform().position(), stars[1]->transform().position());
    EXPECT_TRUE(starWin1->isPlaying());
    EXPECT_TRUE(starWin2->isPlaying());
    std::vector<float> scales;
    for (int i = 0; i < 12; ++i) {
        Step();
        scales.push_back(stars[1]->transform().localScale().x);
    }
    const std::vector<float> expect = {2.1f, 2.2f, 2.3f, 2.4f, 2.5f, 2.4f, 2.3f, 2.2f, 2.1f, 2.f, 2.f, 2.f};
    for (std::size_t i = 0; i < expect.size(); ++i) EXPECT_NEAR(scales[i], expect[i], 1e-5f) << "frame " << i + 1;
    EXPECT_NEAR(stars[1]->transform().localScale().z, 1.f, 1e-5f);
}

TEST_F(LevelEndTest, NextLevelLoadsTheFollowingLevelOrTheWorldsBoss) {
    // Levels divisible by 15 lead to a boss, with level / 15 as its number: 30 gives LevelBoss2,
    // stored as -2. 14 and 29 lie just below and go on to the next plain level.
    struct Case { int level; const char* scene; int stored; };
    for (const Case c : {Case{1, "level2", 2}, Case{14, "level15", 15}, Case{15, "LevelBoss1", -1}, Case{29, "level30", 30},
                         Case{30, "LevelBoss2", -2}, Case{45, "LevelBoss3", -3}}) {
        engine->ClearScene();
        Ready(c.level);
        // Starting from 9 shows that the bullets are set to 3, not merely filled up to it.
        Prefs::SetInt("Bullet", 9);
        Step();
        winGameMenu->SetActive(true);
        buttonsWin->SetActive(true);
        game->NextLevel();
        EXPECT_EQ(loadingScreen->RequestedLevel(), c.scene) << "from level " << c.level;
        EXPECT_EQ(Prefs::GetInt("CurrentLevel"), c.stored) << "from level " << c.level;
        EXPECT_EQ(Prefs::GetInt("Bullet"), 3);
        EXPECT_FALSE(winGameMenu->activeSelf());
        EXPECT_FALSE(buttonsWin->activeSelf());
        EXPECT_TRUE(loadingPanel->activeSelf());
    }
}

}  // namespace
}  // namespace fh::test
