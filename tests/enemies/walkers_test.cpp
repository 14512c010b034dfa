// The walking mushrooms: the walk, the ground test, the stomp test, hurting the hero and the undying hero.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tests/enemies/enemy_fixture.h"

namespace fh::test {
namespace {

// ------------------------------------------------------------------------------------ walking

TEST_F(EnemyTest, MushroomWalksLeftAtTwoUnitsASecondAndTurnsAtItsBounds) {
    // The hero is parked far to the left, so nothing but the walk and its bounds acts on the
    // mushroom.
    heroObject->transform().SetPosition({-25, 0, 0});
    MushroomController* m = MakeMushroom(0, -1, 1);
    // 27 frames bring it 0.9 units along, a tenth short of the bound at -1, so the turn must
    // follow within the next ten frames.
    Step(27);
    EXPECT_NEAR(m->transform().position().x, -0.9f, 0.02f) << "2 units/s to the left";
    EXPECT_EQ(m->Direction(), -1) << "not yet at the bound after 0.5 s";
    StepUntil([&] { return m->Direction() == 1; }, 10);
    EXPECT_EQ(m->Direction(), 1);
    // The second distance is measured from wherever the turn happened, so the exact frame of the
    // turn does not matter.
    const float x = m->transform().position().x;
    Step(15);
    EXPECT_NEAR(m->transform().position().x - x, 0.5f, 0.05f) << "walks right after its turn";
    EXPECT_TRUE(m->IsGround());
}

TEST_F(EnemyTest, WalkersPlacedBeyondMaxXAreMovedOntoItAndTurnInTheirFirstFrame) {
    heroObject->transform().SetPosition({-25, 0, 0});
    MushroomController* m = MakeMushroom(8, -20, 5);
    BuleMushroomMonster* b = MakeBlueMushroom(-3, -20, -6);
    // One frame does three things in this order: it puts the walker on maxX, turns it, and moves
    // it one step the new way. The mushroom set at 8 with maxX 5 thus ends slightly right of 5,
    // not on it.
    Step(1);
    const float dt = static_cast<float>(frameDt);
    EXPECT_EQ(m->Direction(), 1) << "turned at once";
    EXPECT_NEAR(m->transform().position().x, 5.f + 2.f * dt, 1e-4f) << "put on maxX, then one step of its walk";
    EXPECT_EQ(b->Direction(), 1);
    EXPECT_NEAR(b->transform().position().x, -6.f + 2.f * dt, 1e-4f);
    // That first step leaves the walker just past maxX and facing right, so it has to turn again
    // before it can get below the bound; ten frames leave time for both.
    Step(10);
    EXPECT_LT(m->transform().position().x, 5.f) << "then walks away from the bound";
    EXPECT_LT(b->transform().position().x, -6.f);
}

TEST_F(EnemyTest, MushroomOffTheGroundTurnsEveryFrameUntilItTouchesGround) {
    heroObject->transform().SetPosition({-25, 0, 0});
    // The bounds at -20 and 20 are far off, so only the failed ground test can turn it.
    MushroomController* m = MakeMushroom(2, -20, 20, /*groundY=*/5);
    Step(3);
    const float x = m->transform().position().x;
    int previous = m->Direction();
    for (int i = 0; i < 6; ++i) {
        Step(1);
        EXPECT_EQ(m->Direction(), -previous) << "frame " << i;
        previous = m->Direction();
        EXPECT_FALSE(m->IsGround());
    }
    // A step one way is undone by the next one back, so the position never drifts by more than
    // about one frame's walk.
    EXPECT_NEAR(m->transform().position().x, x, 0.05f) << "it stays where it is";
}

// ------------------------------------------------------------------------------------ the stomp test

struct StompCase {
    // Becomes the end of the test's name, so it must be unique and hold no spaces.
    const char* name;
    float dx;         // hero's x from the mushroom's
    float feetAbove;  // hero's feet above the rays' start (the mushroom's y + 1)
    bool kills;
};

class StompTest : public EnemyTest, public ::testing::WithParamInterface<StompCase> {};

TEST_P(StompTest, ThreeRaysOfFiveHundredthsFromOneUnitAboveDecide) {
    const StompCase& c = GetParam();
    heroObject->transform().SetPosition({-25, 0, 0});
    MushroomController* m = MakeMushroom(0);
    Step(2);
    // The mushroom has been walking for two frames, so the hero is placed by its present position
    // and not by the x it was made at.
    const Vec3 p = m->transform().position();
    HoldHero({p.x + c.dx, p.y + 1.f + c.feetAbove, 0});
    // The hero was moved by its transform, so physics must take up the new place before the next
    // frame casts its rays.
    physics->SyncTransforms();
    Step(1);
    EXPECT_EQ(m->IsDie(), c.kills);
    EXPECT_EQ(Kills(), c.kills ? 1 : 0);
    Step(1);
    // The bounce is read one frame later than the kill, and cases without a kill must leave the
    // held hero at rest.
    if (c.kills) EXPECT_GT(heroBody->velocity().y, 5.f) << "the hero bounces";
    else EXPECT_NEAR(heroBody->velocity().y, 0.f, 0.01f) << "no bounce";
}

INSTANTIATE_TEST_SUITE_P(
    Rays, StompTest,
    ::testing::Values(StompCase{"MiddleRay", 0.f, -0.45f, true}, StompCase{"LeftRayAlone", -0.9f, -0.25f, true},
                      StompCase{"RightRayAlone", 0.9f, -0.25f, true}, StompCase{"BeyondTheOuterRay", 1.0f, -0.25f, false},
                      StompCase{"WithinTheRayLength", 0.f, 0.04f, true}, StompCase{"JustAboveTheRays", 0.f, 0.06f, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyTest, HeroShowingAHitNeitherKillsNorBouncesOffAMushroomButKillsAFrog) {
    heroObject->transform().SetPosition({-25, 0, 0});
    // Bounds a tenth to each side keep both monsters under the spot where the hero will be held.
    MushroomController* m = MakeMushroom(0, -0.1f, 0.1f);
    FrogMonsterController* f = MakeFrog(6, 5.9f, 6.1f);
    // Both masks hold the hurt layer too, so only the hit test can spare the hero.
    m->playerLayer.value |= LayerMask::Of(kHurtLayer).value;
    f->playerLayer.value |= LayerMask::Of(kHurtLayer).value;
    Step(2);
    // Puts the hero into its hurt state and onto the hurt layer, where it must stay for both
    // halves of the test.
    hero->Bleed(1);
    ASSERT_EQ(heroObject->layer(), kHurtLayer);
    const Vec3 mp = m->transform().position();
    HoldHero({mp.x, mp.y + 0.6f, 0});
    physics->SyncTransforms();
    Step(2);
    // Without this check a hero whom the rays had simply missed would pass the test as well.
    EXPECT_TRUE(m->IsRaycast()) << "the rays see the hurt hero";
    EXPECT_FALSE(m->IsDie());
    EXPECT_LT(heroBody->velocity().y, 2.f) << "not bounced";

    const Vec3 fp = f->transform().position();
    HoldHero({fp.x, fp.y + 0.6f, 0});
    physics->SyncTransforms();
    Step(2);
    // The hit must still be showing here, or the frog's death would say nothing about a hurt hero.
    ASSERT_TRUE(hero->IsBleed());
    EXPECT_TRUE(f->IsDie());
    EXPECT_GT(heroBody->velocity().y, 5.f) << "bounced off the frog";
}

TEST_F(EnemyTest, HeroFallingOntoAMushroomInALevelStompsItInsteadOfBeingHurt) {
    // Dropped from 3 units: the rays meet the hero before the solid contact would hurt it.
    MushroomController* m = MakeMushroom(0, -0.5f, 0.5f);
    heroObject->transform().SetPosition({0, 4, 0});
    StepUntil([&] { return m->IsDie(); }, 120);
    EXPECT_TRUE(m->IsDie());
    EXPECT_EQ(game->Blood(), 3);
    EXPECT_FALSE(hero->IsBleed());
}

// The counterpart of the mushroom's stomp: the same kind of fall onto this walker costs blood and
// leaves it alive.
TEST_F(EnemyTest, LandingOnABlueMushroomHurtsTheHero) {
    BuleMushroomMonster* b = MakeBlueMushroom(0, -0.5f, 0.5f);
    heroObject->transform().SetPosition({0, 3, 0});
    StepUntil([&] { return game->Blood() < 3; }, 120);
    EXPECT_EQ(game->Blood(), 2);
    EXPECT_FALSE(b->IsDie());
}

// ------------------------------------------------------------------------------------ hurting the hero

struct PushCase {
    int turns;     // half turns added before it meets the hero
    int expected;  // sign of the push
};

class MushroomPushTest : public EnemyTest, public ::testing::WithParamInterface<PushCase> {};

// One and three half turns look the same on screen, yet the expected push differs. As quaternions
// they are each other's negative, with y at 1 after one half turn and at -1 after three, so the
// test ties the push to the stored rotation and not to the visible facing.
TEST_P(MushroomPushTest, ThrowsTheHeroByItsFacing) {
    const PushCase& c = GetParam();
    MushroomController* m = MakeMushroom(0);
    for (int i = 0; i < c.turns; ++i) m->transform().Rotate(0, 180, 0);
    // It walks forward into the hero, who stands 1.5 units ahead of it.
    const float ahead = 1.5f * (m->transform().rotation() * Vec3{-1, 0, 0}).x;
    // Unturned, the mushroom faces left and the hero stands at x -1.5; after an odd number of half
    // turns the hero stands at 1.5.
    heroObject->transform().SetPosition({ahead, 0, 0});
    StepUntil([&] { return game->Blood() < 3; }, 120);
    ASSERT_EQ(game->Blood(), 2);
    Step(1);
    EXPECT_EQ(heroBody->velocity().x > 0 ? 1 : -1, c.expected) << c.turns << " turns";
}

INSTANTIATE_TEST_SUITE_P(Turns, MushroomPushTest,
                         ::testing::Values(PushCase{0, -1}, PushCase{1, -1}, PushCase{3, 1}));

TEST_F(EnemyTest, MushroomLetsTheHeroPassAfterAHitAndHurtsAgainOnTheNextOverlap) {
    MushroomController* m = MakeMushroom(1.2f, 1.19f, 1.21f);  // held about its place
    heroObject->transform().SetPosition({0, 0, 0});
    // The condition also drives the hero: it renews the speed of 3 each frame until the hit, then
    // leaves the velocity alone so that the push is not overwritten.
    StepUntil([&] {
        if (game->Blood() == 3) heroBody->SetVelocity({3, 0});
        return game->Blood() < 3;
    }, 60);
    ASSERT_EQ(game->Blood(), 2);
    EXPECT_TRUE(ColliderOf(m)->isTrigger) << "a trigger from its first hit on";

    // The hero stays inside it while it shows the hit and after it is back to normal.
    auto inside = [&] {
        // The mushroom's origin lies kStand above its feet and the hero is placed by the feet,
        // hence the subtraction. This is repeated every frame because the mushroom keeps walking.
        HoldHero(m->transform().position() - Vec3{0, kStand, 0});
        physics->SyncTransforms();
    };
    int frames = 0;
    // The hero does not carry the Player tag while it shows the hit. The limit of 90 frames keeps
    // a hero who never recovers from hanging the test, and the assert below then reports it.
    while (!heroObject->CompareTag("Player") && frames++ < 90) {
        inside();
        Step(1);
    }
    ASSERT_TRUE(heroObject->CompareTag("Player"));
    // Five more frames as a normal hero, still inside: staying in the trigger is not a new entry,
    // so no blood is lost.
    for (int i = 0; i < 5; ++i) {
        inside();
        Step(1);
    }
    EXPECT_EQ(game->Blood(), 2) << "an overlap that began while hurt does not count";

    // Three frames far away end the old overlap, so the next placement counts as a new one.
    heroObject->transform().SetPosition({-10, 0, 0});
    physics->SyncTransforms();
    Step(3);
    inside();
    Step(3);
    EXPECT_EQ(game->Blood(), 1) << "a new overlap hurts again";
    EXPECT_FALSE(m->IsDie());
}

class UndyingTest : public EnemyTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(UndyingTest, AnUndyingHeroKillsAWalkerItWalksIntoAndIsNotHurt) {
    // The two walkers are separate classes, so the death test is kept as a function and the plain
    // pointer serves only for the name in the message.
    Component* walker = nullptr;
    std::function<bool()> dead;
    if (GetParam() == "Mushroom") {
        auto* m = MakeMushroom(2);
        walker = m;
        dead = [m] { return m->IsDie(); };
    } else {
        auto* b = MakeBlueMushroom(2);
        walker = b;
        dead = [b] { return b->IsDie(); };
    }
    Step(1);
    hero->HasItem("ItemUnDying");
    // The hero gets no input here, so it is the walker, starting at x 2 and heading left, that
    // closes the distance.
    StepUntil(dead, 90);
    EXPECT_TRUE(dead()) << walker->gameObject()->name();
    EXPECT_EQ(game->Blood(), 3);
    EXPECT_FALSE(hero->IsBleed());
    EXPECT_EQ(Kills(), 1);
}

// Only "Mushroom" picks the first branch of the test; any other value would build the blue
// mushroom.
INSTANTIATE_TEST_SUITE_P(Walkers, UndyingTest, ::testing::Values("Mushroom", "BlueMushroom"));

}  // namespace
}  // namespace fh::test
