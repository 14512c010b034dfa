// The frog, the rolling enemy, the chicken and its egg, the flower.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/enemies/enemy_fixture.h"

namespace fh::test {
namespace {

// ------------------------------------------------------------------------------------ the frog

TEST_F(EnemyTest, FrogSitsCrouchesAndLeapsEveryFiveAndATenthSeconds) {
    heroObject->transform().SetPosition({-25, 0, 0});
    FrogMonsterController* f = MakeFrog(0);
    Animator* anim = AnimatorOf(f);
    // Phases are counted from the start of the test: crouch at 2.7 s, leap at 3.6 s, landing at
    // 5.1 s. The steps stop on either side of each change, so a shifted phase fails the check
    // nearest to it.
    auto* body = f->GetComponent<Rigidbody2D>();
    Step(Frames(2.6f));
    EXPECT_FALSE(anim->GetBool("isJump"));
    EXPECT_FALSE(f->IsMove()) << "a hop is under way";
    Step(Frames(0.2f));
    EXPECT_TRUE(anim->GetBool("isJump")) << "crouches at 2.7 s";
    Step(Frames(0.7f));  // 3.5 s
    EXPECT_NEAR(body->velocity().y, 0.f, 0.05f) << "still on the ground";
    Step(Frames(0.2f));  // 3.7 s
    EXPECT_GT(body->velocity().y, 1.f) << "leaps at 3.6 s";
    EXPECT_LT(body->velocity().x, 0.f) << "to the left first";
    Step(Frames(1.35f));  // 5.05 s
    EXPECT_TRUE(anim->GetBool("isJump"));
    // The frame count is added to the 5.05 s already stepped. The 0.2 s cap ends the wait if the
    // frog never lands.
    const int more = StepUntil([&] { return !anim->GetBool("isJump"); }, Frames(0.2f));
    EXPECT_NEAR(5.05f + Seconds(more), 5.1f, 0.04f) << "lands at 5.1 s";
}

TEST_F(EnemyTest, FrogHeldOnItsBoundHopsTheOtherWayAndMirrorsItself) {
    heroObject->transform().SetPosition({-25, 0, 0});
    // The last two arguments are the bounds. With minX only 0.5 to the left, the first leftward
    // hop runs into it.
    FrogMonsterController* f = MakeFrog(0, -0.5f, 5);
    // 4.8 s lies between the leap at 3.6 s and the landing at 5.1 s, so the frog is held on its
    // bound in mid hop and has not changed direction yet.
    Step(Frames(4.8f));
    EXPECT_FLOAT_EQ(f->transform().position().x, -0.5f) << "the hop would carry it past minX";
    EXPECT_EQ(f->Direction(), -1);
    Step(Frames(0.4f));  // the next hop begins on the bound
    EXPECT_EQ(f->Direction(), 1);
    EXPECT_FLOAT_EQ(f->transform().localScale().x, -1.f) << "mirrored by its scale";
    EXPECT_FLOAT_EQ(f->transform().rotation().y, 0.f) << "not turned";
    // Now about 9.2 s. The second leap comes near 5.1 + 3.6 = 8.7 s, so the frog is in the air and
    // already past 0.
    Step(Frames(4.f));
    EXPECT_GT(f->transform().position().x, 0.f) << "hopped to the right";
}

TEST_F(EnemyTest, UndyingHeroKillsAFrogBySolidTouchButIsHurtByItsTrigger) {
    // Bounds 0.2 apart keep the frog near 1.5, in the path of the hero's run.
    FrogMonsterController* solid = MakeFrog(1.5f, 1.4f, 1.6f);
    Step(1);
    // Called for its effect, not its result: from here on the hero is undying.
    hero->HasItem("ItemUnDying");
    heroBody->SetVelocity({4, 0});
    StepUntil([&] { return solid->IsDie(); }, 60);
    EXPECT_TRUE(solid->IsDie());
    EXPECT_EQ(game->Blood(), 3);

    // A frog whose box is a trigger: the touch hurts even the undying hero.
    FrogMonsterController* ghost = MakeFrog(-3, -3.1f, -2.9f, {true, 0.6f, 0.f, 0.f});
    ColliderOf(ghost)->SetTrigger(true);
    Step(2);
    HoldHero({-3, 0, 0});
    // The hero was moved through its transform, so physics has to take over the new position
    // before the next step tests for contact.
    physics->SyncTransforms();
    StepUntil([&] { return game->Blood() < 3; }, 10);
    EXPECT_EQ(game->Blood(), 2);
    EXPECT_FALSE(ghost->IsDie());
}

// ------------------------------------------------------------------------------------ the rolling enemy

TEST_F(EnemyTest, RollerCannotBeStompedWhileWindingUpChargingOrWindingDown) {
    RollEnemyControl* r = MakeRoll(0);
    heroObject->transform().SetPosition({-3, 0, 0});  // ahead, in sight
    StepUntil([&] { return r->isStartSpecial; }, 10);
    ASSERT_TRUE(r->isStartSpecial);
    // From now on the hero rides just above it, where the stomp rays meet it.
    int frames = 0;
    // The hero is put back above the roller before every step because the roller keeps moving. The
    // 4 s limit leaves room over the expected 3.31 s and stops the loop if the charge never ends.
    while (!r->isNormal && frames < Frames(4.f)) {
        const Vec3 p = r->transform().position();
        HoldHero({p.x, p.y + 0.6f, 0});
        physics->SyncTransforms();
        Step(1);
        ++frames;
        ASSERT_FALSE(r->IsDie()) << "stomped " << Seconds(frames) << " s into the charge";
    }
    EXPECT_NEAR(Seconds(frames), 0.3f + 3.f + 0.01f, 0.06f);
    const Vec3 p = r->transform().position();
    HoldHero({p.x, p.y + 0.6f, 0});
    physics->SyncTransforms();
    Step(2);
    EXPECT_TRUE(r->IsDie()) << "stomped once it rolls normally again";
}

TEST_F(EnemyTest, RollerTurnsAtAWallMidChargeAndChargesOn) {
    RollEnemyControl* r = MakeRoll(0);
    MakeBlock("wall", {-3.f, 1.5f}, {1, 3});
    heroObject->transform().SetPosition({-2, 0, 0});
    StepUntil([&] { return r->isSpecial; }, 30);
    ASSERT_TRUE(r->isSpecial);
    heroObject->transform().SetPosition({25, 0, 0});  // out of sight, out of the way
    physics->SyncTransforms();
    // The roller's direction is relative to how it started out: -1 here means moving right, as the
    // growing x below shows. For the frog, -1 means left.
    StepUntil([&] { return r->Direction() == -1; }, 60);
    EXPECT_EQ(r->Direction(), -1) << "turned at the wall";
    EXPECT_TRUE(r->isSpecial) << "still charging";
    const float x = r->transform().position().x;
    Step(30);
    // 30 frames are half a second, so 7 units/s gives 3.5 units.
    EXPECT_NEAR(r->transform().position().x - x, 3.5f, 0.2f) << "7 units/s the other way";
}

// Hero position relative to a roller at 0, and whether seeing the hero there starts the charge.
struct SightCase {
    float heroX;
    bool charges;
};
class RollerSightTest : public EnemyTest, public ::testing::WithParamInterface<SightCase> {};

TEST_P(RollerSightTest, PlacedTurnedItStillLooksTowardWorldLeft) {
    RollEnemyControl* r = MakeRoll(0);
    r->transform().SetRotation(Quat::Euler(0, 180, 0));
    heroObject->transform().SetPosition({GetParam().heroX, 0, 0});
    physics->SyncTransforms();
    Step(3);
    EXPECT_EQ(r->isStartSpecial, GetParam().charges);
}

INSTANTIATE_TEST_SUITE_P(Sides, RollerSightTest, ::testing::Values(SightCase{-3.f, true}, SightCase{3.5f, false}));

// ------------------------------------------------------------------------------------ the chicken

/// Records the time of every egg laid.
class ChickenTest : public EnemyTest {
protected:
    // Steps one frame at a time so that an egg's time is exact to the frame. Tests that count eggs
    // must advance through this instead of Step, or an egg could come and go unrecorded.
    void StepWatching(int frames) {
        for (int i = 0; i < frames; ++i) {
            Step(1);
            for (GameObject* o : engine->AllObjects())
                if (o->name() == "ChickenBullet(Clone)" && seen.insert(o->id()).second) laid.push_back(Time::time());
        }
    }
    // Ids of eggs already counted; an egg stays in the scene for many frames but must be recorded
    // once.
    std::set<std::uint64_t> seen;
    // Laying times in seconds, oldest first.
    std::vector<float> laid;
};

TEST_F(ChickenTest, LaysAnEggEveryOnePointThreeSecondsWhileTheHeroStaysInSight) {
    ChickenMonsterController* c = MakeChicken(0);
    c->playerLayer.value |= LayerMask::Of(kHurtLayer).value;  // still seen while the eggs hurt it
    // Eggs are due at about 0.8, 2.1 and 3.4 s. The fourth would come at 4.7 s, after the loop
    // ends, hence exactly three.
    for (int i = 0; i < Frames(4.3f); ++i) {
        HoldHero({-6, 0, 0});
        physics->SyncTransforms();
        StepWatching(1);
    }
    ASSERT_EQ(laid.size(), 3u);
    EXPECT_NEAR(laid[0], 0.3f + 0.5f, 0.05f) << "walks on 0.3 s, fires 0.5 s into the stand";
    EXPECT_NEAR(laid[1] - laid[0], 1.3f, 0.05f);
    EXPECT_NEAR(laid[2] - laid[1], 1.3f, 0.05f);
    EXPECT_LT(game->Blood(), 3) << "the eggs fly at the hero";
}

TEST_F(ChickenTest, StandsWhileShootingAndWalksAgainAfterASecond) {
    ChickenMonsterController* c = MakeChicken(0);
    heroObject->transform().SetPosition({-8, 0, 0});
    // 0.4 s is past the 0.3 s walk-on but before the shot at 0.8 s, so the chicken is already
    // standing.
    StepWatching(Frames(0.4f));
    EXPECT_TRUE(c->IsFire());
    EXPECT_TRUE(AnimatorOf(c)->GetBool("isFire"));
    const float x = c->transform().position().x;
    StepWatching(Frames(0.5f));
    EXPECT_FLOAT_EQ(c->transform().position().x, x) << "stands to shoot";
    heroObject->transform().SetPosition({25, 0, 0});  // out of sight
    // Now at 1.5 s. The stand began at 0.3 s and lasts one second, which leaves about 0.2 s of
    // walking.
    StepWatching(Frames(0.6f));
    EXPECT_FALSE(c->IsFire());
    EXPECT_LT(c->transform().position().x, x) << "walks on at 0.8 units/s";
}

TEST_F(ChickenTest, AKilledChickenStillLaysOneEgg) {
    ChickenMonsterController* c = MakeChicken(0);
    heroObject->transform().SetPosition({-8, 0, 0});
    // Long enough to see the hero, yet well before the first egg is due, so the chicken dies with
    // the shot still pending.
    StepWatching(2);
    ASSERT_TRUE(c->IsRaycast());
    c->Die();
    GameObject* obj = c->gameObject();
    heroObject->transform().SetPosition({25, 0, 0});
    while (!obj->destroyed() && Time::time() < 3.f) StepWatching(1);
    EXPECT_TRUE(obj->destroyed());
    // The egg due near 0.8 s comes before the body is removed, about 1.5 s after death; the next,
    // near 2.1 s, would come too late.
    EXPECT_EQ(laid.size(), 1u);
}

TEST_F(EnemyTest, EggFliesTheWayItWasTurnedThroughWallsAndIsGoneAfterFiveSeconds) {
    heroObject->transform().SetPosition({-25, 0, 0});
    MakeBlock("wall", {-3, 5}, {1, 3});
    MakeBlock("wall", {3, 7}, {1, 3});
    GameObject* left = engine->Instantiate(EggTemplate(), {0, 5, 0}, Quat::Identity());
    GameObject* right = engine->Instantiate(EggTemplate(), {0, 7, 0}, Quat::Euler(0, 180, 0));
    // 60 frames at 0.1 each make 6 units, well beyond the walls at 3 on either side.
    Step(60);
    EXPECT_NEAR(left->transform().position().x, -6.f, 0.01f) << "0.1 per frame, through the wall";
    EXPECT_NEAR(right->transform().position().x, 6.f, 0.01f);
    // Brings the eggs to 4.9 s; the next step takes them to 5.05 s, just over their lifetime.
    Step(Frames(3.9f));
    EXPECT_FALSE(left->destroyed());
    Step(Frames(0.15f));
    EXPECT_TRUE(left->destroyed());
    EXPECT_TRUE(right->destroyed());
}

// ------------------------------------------------------------------------------------ the flower

TEST_F(EnemyTest, FlowerFacesTheHeroAndFacesRightWhenLevelWithIt) {
    FlowerEnemy* f = MakeFlower(4);
    // rotationY is the quaternion's y component, not degrees: 0 is unturned, and a half turn gives
    // sin(90°) = 1.
    struct Case { float heroX; float rotationY; };
    for (const Case& c : {Case{1, 0.f}, Case{4, 1.f}, Case{7, 1.f}, Case{3.99f, 0.f}}) {
        heroObject->transform().SetPosition({c.heroX, 3, 0});
        Step(1);
        EXPECT_FLOAT_EQ(f->transform().rotation().y, c.rotationY) << "hero at " << c.heroX;
    }
}

// expected is the sign of the hero's horizontal speed after the bite: away from a flower at 0, so
// -1 for a hero on its left.
struct BiteCase {
    float heroX;
    int expected;
};
class FlowerBiteTest : public EnemyTest, public ::testing::WithParamInterface<BiteCase> {};

TEST_P(FlowerBiteTest, BitesAndThrowsTheHeroAwayFromIt) {
    FlowerEnemy* f = MakeFlower(0);
    heroObject->transform().SetPosition({GetParam().heroX, 0, 0});
    const float toward = GetParam().heroX < 0 ? 4.f : -4.f;
    StepUntil([&] {
        // The speed is renewed only until the first bite; setting it afterwards would overwrite
        // the throw that is checked below.
        if (game->Blood() == 3) heroBody->SetVelocity({toward, 0});
        return game->Blood() < 3;
    }, 90);
    ASSERT_EQ(game->Blood(), 2);
    Step(1);
    EXPECT_EQ(heroBody->velocity().x > 0 ? 1 : -1, GetParam().expected);
    EXPECT_TRUE(AnimatorOf(f)->IsInState("attack"));
    EXPECT_FALSE(f->IsDie());
}

INSTANTIATE_TEST_SUITE_P(Sides, FlowerBiteTest, ::testing::Values(BiteCase{-1.5f, -1}, BiteCase{1.5f, 1}));

TEST_F(EnemyTest, FlowerDiesOfAnUndyingHeroAndHurtsAHeroLandingOnIt) {
    FlowerEnemy* bitten = MakeFlower(8);
    heroObject->transform().SetPosition({8, 3, 0});
    StepUntil([&] { return game->Blood() < 3; }, 120);
    EXPECT_EQ(game->Blood(), 2) << "no stomp test: landing on it hurts";
    EXPECT_FALSE(bitten->IsDie());

    FlowerEnemy* f = MakeFlower(-12);
    Step(2);  // the bite's push has been given
    heroObject->transform().SetPosition({-15, 0, 0});
    heroBody->SetVelocity({0, 0});
    physics->SyncTransforms();
    // A bitten hero loses the "Player" tag for a while. Waiting for it to return keeps the first
    // bite from affecting the second encounter.
    StepUntil([&] { return heroObject->CompareTag("Player"); }, 120);
    hero->HasItem("ItemUnDying");
    StepUntil([&] {
        // Only the horizontal speed is forced; the vertical part is passed through so that falling
        // is undisturbed.
        heroBody->SetVelocity({4, heroBody->velocity().y});
        return f->IsDie();
    }, 90);
    EXPECT_TRUE(f->IsDie());
    // Still 2 from the first flower's bite: killing the second one cost the undying hero nothing.
    EXPECT_EQ(game->Blood(), 2);
}

}  // namespace
}  // namespace fh::test
