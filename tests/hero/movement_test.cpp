#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/level_fixture.h"

namespace fh::test {
namespace {

class MovementTest : public LevelTest {
protected:
    void SetUpLevel(const LevelOptions& o = {}) {
        BuildLevel(o);
        Step();
        SettleOnGround();
        ASSERT_TRUE(hero->IsGround());
    }
    bool FacesLeft() const { return heroObject->transform().rotation().y == 1.f; }
    /// Jumps from the ground and steps until the hero has left it.
    void TakeOff() {
        Press(Key::Up);
        Step();
        Release(Key::Up);
        StepUntil([&] { return !hero->IsGround(); }, 30);
        ASSERT_FALSE(hero->IsGround());
    }
};

TEST_F(MovementTest, GroundJumpFromKeyboardActsThisFrameFromScreenButtonTheNext) {
    struct Case { const char* source; int frames; };
    for (const Case c : {Case{"keyboard", 1}, Case{"button", 2}}) {
        engine->ClearScene();
        Input::Reset();
        SetUpLevel();
        audioSystem->ClearPlayed();
        if (std::string(c.source) == "keyboard") Press(Key::Up); else PressButton("Jump");
        int frames = StepUntil([&] { return heroBody->velocity().y == 13.f; }, 5);
        EXPECT_EQ(frames, c.frames) << c.source;
        EXPECT_EQ(Played("jump"), 1) << c.source;
        EXPECT_TRUE(hero->IsActive());
        Release(Key::Up);
        ReleaseButton("Jump");
    }
}

TEST_F(MovementTest, AirJumpActsAtOnceAndOnlyOncePerStayInTheAir) {
    SetUpLevel();
    TakeOff();
    audioSystem->ClearPlayed();
    hero->Jump();
    EXPECT_EQ(heroBody->velocity().y, 12.f) << "the air jump is 1 slower and acts without waiting for a frame";
    EXPECT_EQ(Played("jump"), 1);
    hero->Jump();
    EXPECT_EQ(heroBody->velocity().y, 12.f) << "only one air jump";
    EXPECT_EQ(Played("jump"), 1) << "the button is silent with no jump left";
    Press(Key::Up);  // the arrow always sounds, even with no jump left
    Step();
    Release(Key::Up);
    EXPECT_LT(heroBody->velocity().y, 12.f);
    EXPECT_EQ(Played("jump"), 2);

    // Landing gives it back; the keyboard air jump also acts in its frame.
    SettleOnGround();
    TakeOff();
    const float before = heroBody->velocity().y;
    Press(Key::Up);
    Step();
    EXPECT_NE(before, 12.f);
    EXPECT_EQ(heroBody->velocity().y, 12.f);
}

TEST_F(MovementTest, ClingPointAloneGivesTheStrongerJumpAndIsNeverSetWithTheFirstPoint) {
    BuildLevel();
    // A ledge whose edge sits between the heel point and the feet point.
    ground->transform().SetPosition({-30.15f, -0.5f, 0});
    physics->SyncTransforms();
    Step();  // no physics step yet at 60 fps: the hero stands where it was put
    EXPECT_FALSE(hero->isGround1);
    EXPECT_TRUE(hero->isCling);
    EXPECT_TRUE(hero->IsGround());
    EXPECT_EQ(hero->JumpForce(), 14.f);
    Press(Key::Up);
    Step();
    EXPECT_EQ(heroBody->velocity().y, 14.f);

    // Standing fully on ground, the cling flag is cleared even though the heel touches too.
    engine->ClearScene();
    Release(Key::Up);
    SetUpLevel();
    EXPECT_TRUE(hero->isGround1);
    EXPECT_FALSE(hero->isCling);
    EXPECT_EQ(hero->JumpForce(), 13.f);
}

TEST_F(MovementTest, ArrowsAndScreenButtonsRunAndTurnTheHero) {
    SetUpLevel();
    Press(Key::Right);
    Step(3);
    EXPECT_EQ(heroBody->velocity().x, 5.f);
    EXPECT_FALSE(FacesLeft());

    // Both arrows held: left wins, and the keyboard does not clear the right move...
    Press(Key::Left);
    Step();
    EXPECT_TRUE(FacesLeft());
    EXPECT_TRUE(hero->IsMoveRight());
    // ...so the run step writes right last: the hero runs right while facing left.
    EXPECT_EQ(heroBody->velocity().x, 5.f);
    Release(Key::Right);
    Step(2);
    EXPECT_EQ(heroBody->velocity().x, -5.f);
    Release(Key::Left);
    Step();

    // An on-screen right press with the left arrow held: faces left, runs right.
    Press(Key::Left);
    PressButton("Right");
    Step(3);
    EXPECT_TRUE(FacesLeft());
    EXPECT_EQ(heroBody->velocity().x, 5.f);
    EXPECT_TRUE(hero->IsMoveLeft()) << "the button cleared the left move and the held arrow set it again";
}

TEST_F(MovementTest, ReleasingAMoveStopsTheRunOnceAfterATenthOfASecond) {
    SetUpLevel();
    hero->MoveRightDown();
    Step(10);
    hero->MoveRightUp();
    EXPECT_FALSE(hero->IsActive());
    // Friction alone never brings the speed to exactly 0; the stop lands on the sixth frame (0.1 s at 60 fps).
    EXPECT_EQ(StepUntil([&] { return heroBody->velocity().x == 0.f; }, 12), 6);
    // Only once: a push afterwards is not cancelled again.
    heroBody->SetVelocity({3, 0});
    Step(12);
    EXPECT_GT(heroBody->velocity().x, 1.f);
}

TEST_F(MovementTest, DeadHeroIgnoresKeysButNotScreenButtonsAndKeepsAGroundJumpPending) {
    SetUpLevel();
    Press(Key::Right);
    Step();
    hero->SetIsDead(true);
    Press(Key::Left);
    Step();
    EXPECT_FALSE(hero->IsMoveLeft()) << "held keys do nothing while dead";
    EXPECT_FALSE(FacesLeft());
    Release(Key::Right);
    Release(Key::Left);
    Step();
    EXPECT_FALSE(hero->IsMoveRight()) << "releases still clear their move";

    hero->MoveLeftDown();
    EXPECT_TRUE(FacesLeft());
    EXPECT_TRUE(hero->IsMoveLeft());
    hero->Jump();
    Step(10);
    EXPECT_TRUE(hero->IsJumpPending());
    EXPECT_LT(std::fabs(heroBody->velocity().y), 0.5f);
    EXPECT_EQ(heroBody->velocity().x, 0.f) << "no run while dead";
    hero->SetIsDead(false);
    Step();
    EXPECT_EQ(heroBody->velocity().y, 13.f) << "the pending jump goes as soon as the hero lives";
}

TEST_F(MovementTest, RunSpeedForAutoRunAndBoot) {
    struct Case { bool autoRun; bool boot; float speed; };
    for (const Case c : {Case{false, false, 5.f}, Case{true, false, 6.f}, Case{false, true, 7.f}, Case{true, true, 7.f}}) {
        engine->ClearScene();
        Input::Reset();
        SetUpLevel({.autoRun = c.autoRun});
        if (c.boot) hero->HasItem("ItemBoot(Clone)");
        if (!c.autoRun) hero->MoveRightDown();
        Step(3);
        EXPECT_EQ(heroBody->velocity().x, c.speed) << "autoRun " << c.autoRun << " boot " << c.boot;
        EXPECT_TRUE(hero->IsMoveRight());
    }
}

TEST_F(MovementTest, LandingDustPlaysWhereTheHeroLands) {
    BuildLevel();
    Step();
    SettleOnGround();
    EXPECT_EQ(landingEffect->transform().position().x, heroObject->transform().position().x)
        << "the first grounded frame after the start plays the dust";
    landingEffect->transform().SetPosition({-20, 0, 0});
    hero->MoveRightDown();
    TakeOff();
    Step(10);
    EXPECT_EQ(landingEffect->transform().position().x, -20.f) << "nothing plays in the air";
    SettleOnGround();
    const Vec3 landed = heroObject->transform().position();
    EXPECT_NEAR(landingEffect->transform().position().x, landed.x, 0.2f);
    EXPECT_TRUE(landingEffect->isPlaying());
}

// Pressing into a wall never holds the hero: in the air it falls as in the open (a 40-frame fall from rest
// reaches about 13 units/s), a ground jump beside the wall climbs its 4.2 units, the air jump its 3.7.
TEST_F(MovementTest, PressingIntoAWallNeitherHoldsTheHeroNorStopsItsJumps) {
    enum class Start { falling, groundJump, airJump };
    struct Case { const char* name; Start start; float atLeast; };
    for (const Case c : {Case{"falling", Start::falling, 12.5f}, Case{"ground jump", Start::groundJump, 4.f},
                         Case{"air jump", Start::airJump, 3.4f}}) {
        engine->ClearScene();
        Input::Reset();
        SetUpLevel();
        MakeGround({1.f, 6.f}, {1.f, 12.f}, "Wall");  // its side 0.05 right of the hero's
        Press(Key::Right);
        Step(3);
        if (c.start == Start::falling) heroObject->transform().SetPosition({0, 8, 0});
        physics->SyncTransforms();
        if (c.start == Start::airJump) TakeOff();
        if (c.start != Start::falling) Press(Key::Up);
        Step();
        Release(Key::Up);
        const float from = heroObject->transform().position().y;
        float peak = from;
        for (int i = 0; i < 40; ++i) {
            Step();
            peak = std::max(peak, heroObject->transform().position().y);
        }
        EXPECT_NEAR(heroObject->transform().position().x, 0.05f, 0.05f) << c.name << ": pressed into the wall";
        if (c.start == Start::falling) {
            EXPECT_LT(heroBody->velocity().y, -c.atLeast) << c.name;
        } else {
            EXPECT_GT(peak - from, c.atLeast) << c.name;
        }
        Release(Key::Right);
    }
}

// Only walls lose their grip: the hero standing on a 30-degree slope stays where it stopped.
TEST_F(MovementTest, HeroStandsStillOnASlope) {
    BuildLevel({.heroStart = {0, 1.5f, 0}});
    MakeGround({0, 0.f}, {6.f, 1.f}, "Slope")->transform().SetRotation(Quat::Euler(0, 0, 30));
    Step();
    SettleOnGround();
    Step(30);
    const float x = heroObject->transform().position().x;
    Step(60);
    EXPECT_NEAR(heroObject->transform().position().x, x, 0.02f);
    EXPECT_TRUE(hero->IsGround());
}

// The tuning of the hero's body: a standing jump clears four 1-unit tiles, a running one covers about
// 6.5 units of ground.
TEST_F(MovementTest, JumpClearsFourTilesAndRunningJumpCoversAboutSixUnits) {
    SetUpLevel();
    const Vec3 start = heroObject->transform().position();
    hero->MoveRightDown();
    Press(Key::Up);
    Step();
    Release(Key::Up);
    float peak = start.y;
    StepUntil([&] {
        peak = std::max(peak, heroObject->transform().position().y);
        return heroBody->velocity().y < 0.f && hero->isGround1;
    }, 180);
    const float height = peak - start.y;
    const float distance = heroObject->transform().position().x - start.x;
    EXPECT_GT(height, 4.05f);
    EXPECT_LT(height, 4.4f);
    EXPECT_GT(distance, 6.f);
    EXPECT_LT(distance, 7.f);
    RecordProperty("jump_height", std::to_string(height));
    RecordProperty("jump_distance", std::to_string(distance));
}

}  // namespace
}  // namespace fh::test
