// The monkey and its banana, the ambush monster and its zone.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/enemies/flyer_thrower_fixture.h"

namespace fh::test {
namespace {

// Collects the live objects with exactly this name, in the engine's own order. Objects already
// marked as destroyed are passed over, so a caller may use what it gets without checking.
std::vector<GameObject*> Named(Engine& engine, const std::string& name) {
    std::vector<GameObject*> out;
    for (GameObject* o : engine.AllObjects())
        if (o->name() == name && !o->destroyed()) out.push_back(o);
    return out;
}

// ------------------------------------------------------------------------------------ the monkey

TEST_F(KindsTest, MonkeyFacesTheHeroAndThrowsTowardItEveryOneAndAHalfSeconds) {
    struct Case {
        float heroX;   // the monkey stands at x = 0
        float faceY;   // rotation y: 0 facing left, 1 facing right
        int throwSign; // the banana's x velocity
    };
    const Case cases[] = {{-5, 0, -1}, {5, 1, +1}, {-100, 0, -1}, {0, 0, -1}};  // level counts as the left
    for (const Case& c : cases) {
        SCOPED_TRACE("hero at x " + std::to_string(c.heroX));
        // Each case gets a new scene, so the banana count starts again from zero.
        engine->ClearScene();
        BuildLevel();
        MonkeyMonsterControl* monkey = MakeMonkey({0, 8, 0});
        PlaceHero({c.heroX, 20, 0});  // high above, out of the bananas' way
        Step(3);
        // This is the y component of a quaternion, not an angle: half a turn about y gives 1, no
        // turn gives 0.
        EXPECT_FLOAT_EQ(monkey->transform().rotation().y, c.faceY);
        ASSERT_EQ(Bananas(), 1) << "the first at once, near or far";
        GameObject* first = Named(*engine, "Banana(Clone)").front();
        EXPECT_EQ(first->transform().rotation().y, 0.f) << "thrown unturned";
        const float vx = first->GetComponent<Rigidbody2D>()->velocity().x;
        EXPECT_EQ(vx > 0 ? 1 : -1, c.throwSign);
        // A force of 100 to 399 for one step on a body of 0.5.
        EXPECT_GE(std::fabs(vx), 100 * 0.02f / 0.5f - 1e-3f);
        // Force times step over mass gives the speed: 100 * 0.02 / 0.5 = 4 at the least and 400 *
        // 0.02 / 0.5 = 16, which is never reached because the force stays below 400.
        EXPECT_LT(std::fabs(vx), 400 * 0.02f / 0.5f);
        // The count is read on both sides of the 1.5 s mark: still one banana after 1.45 s, two a
        // tenth later, and three after one more full interval.
        Step(Frames(1.45f));
        EXPECT_EQ(Bananas(), 1);
        Step(Frames(0.1f));
        EXPECT_EQ(Bananas(), 2);
        Step(Frames(1.5f));
        EXPECT_EQ(Bananas(), 3);
    }
}

TEST_F(KindsTest, ShotMonkeyFallsButKeepsFacingAndThrowing) {
    MonkeyMonsterControl* monkey = MakeMonkey({0, 8, 0});
    PlaceHero({-5, 20, 0});
    Step(1);
    // The bullet is made right on the monkey, so the hit needs no flight and five frames are
    // enough. StepUntil may also run out of frames, which is why the death is asserted afterwards.
    MakeBullet({0, 8, 0});
    StepUntil([&] { return monkey->IsDie(); }, 5);
    ASSERT_TRUE(monkey->IsDie());
    EXPECT_EQ(Kills(), 1);
    EXPECT_TRUE(AnimatorOf(monkey)->GetBool("isDie"));
    // The hero changes sides only after the death, so a rotation of 1 can come only from a turn
    // made while the monkey is already dying.
    PlaceHero({5, 20, 0});
    Step(Frames(1.5f));
    EXPECT_FLOAT_EQ(monkey->transform().rotation().y, 1.f) << "turned to the hero while falling";
    EXPECT_EQ(Bananas(), 2);
}

// ------------------------------------------------------------------------------------ the banana

class BananaTest : public KindsTest {
protected:
    /// A banana flying toward x from the given side.
    GameObject* Throw(Vec3 at, float force) {
        // Gravity is switched off on this copy alone. With the body's mass of 0.5, a force of 200
        // for one step of 0.02 s gives 8 units a second, and the sign of the force sets the
        // direction.
        GameObject* b = engine->Instantiate(BananaTemplate(), at, Quat::Identity());
        b->GetComponent<Rigidbody2D>()->SetGravityScale(0);  // a straight flight keeps the aim simple
        b->GetComponent<Rigidbody2D>()->AddForce({force, 0});
        return b;
    }
};

TEST_F(BananaTest, BananaOnAWallStopsSpinningHarmlessAndIsGoneATenthLater) {
    // The hero waits far to the left so that the wall is the first thing the banana meets.
    PlaceHero({-25, 0.1f, 0});
    MakeBlock("wall", {5, 3}, {1, 4});
    GameObject* b = Throw({2, 3, 0}, 200);
    auto* banana = b->GetComponent<BananaControl>();
    const int hit = StepUntil([&] { return !banana->IsActive(); }, Frames(2.f));
    ASSERT_LE(hit, Frames(2.f));
    EXPECT_EQ(b->GetComponent<RotateControl>(), nullptr) << "its spin is removed at once";
    EXPECT_FALSE(b->destroyed());
    // The hero is put onto the stopped banana while that still exists; without this overlap the
    // blood check below would prove nothing.
    PlaceHero(b->transform().position() + Vec3{0, -0.4f, 0});
    const int gone = StepUntil([&] { return b->destroyed(); }, Frames(0.5f));
    // The frame count is turned into seconds, and the margin of 0.04 s leaves room for whole
    // frames and physics steps.
    EXPECT_NEAR(Seconds(gone), 0.1f, 0.04f);
    EXPECT_EQ(game->Blood(), 3) << "an inactive banana does not hurt";
}

TEST_F(BananaTest, BananaThrowsTheHeroRightWhicheverWayItFlewUndyingOrNot) {
    struct Case {
        float from;   // the banana's start, relative to the hero
        float force;
        bool undying;
    };
    // The first two cases fly from opposite sides and still expect the same push to the right. The
    // third repeats the first with an undying hero, who loses blood like any other.
    const Case cases[] = {{2, -200, false}, {-2, 200, false}, {2, -200, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("from " + std::to_string(c.from) + (c.undying ? ", undying" : ""));
        engine->ClearScene();
        BuildLevel();
        PlaceHero({0, 0.1f, 0});
        Step(1);
        if (c.undying) hero->HasItem("ItemUnDying");
        GameObject* b = Throw({c.from, 0.55f, 0}, c.force);
        StepUntil([&] { return game->Blood() < 3; }, Frames(1.f));
        EXPECT_EQ(game->Blood(), 2);
        EXPECT_TRUE(b->destroyed()) << "gone at once";
        // The push is read as a velocity, two frames after the hit.
        Step(2);
        EXPECT_GT(heroBody->velocity().x, 0.f);
    }
}

// ------------------------------------------------------------------------------------ the ambush monster

TEST_F(KindsTest, AmbushMonsterWakesInItsZoneAndRushesLeftThroughBullets) {
    // The monster starts inactive, so nothing but the zone can set it going.
    AmazingMonster* monster = MakeAmbush({20, 0.6f, 0}, false);
    GameObject* zone = Make("Zone", {5, 1, 0});
    {
        auto* box = zone->AddComponent<BoxCollider2D>();
        box->size = {1, 4};
        box->isTrigger = true;
        zone->AddComponent<ActiveAmazingMonster>()->amazingMonster = monster->gameObject();
    }
    PlaceHero({0, 0.1f, 0});
    Step(10);
    EXPECT_FALSE(monster->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(monster->transform().position().x, 20.f) << "asleep until the hero enters the zone";

    // The hero is set down inside the zone, which spans x 4.5 to 5.5, and a few frames are allowed
    // for the trigger to fire.
    PlaceHero({5, 0.1f, 0});
    StepUntil([&] { return monster->gameObject()->activeSelf(); }, 5);
    ASSERT_TRUE(monster->gameObject()->activeSelf());
    PlaceHero({-25, 0.1f, 0});
    // Read only now, since the monster may already have moved in the frames that woke it. The hero
    // is out of the way by then, so the rush meets nothing but the bullet below.
    const float x0 = monster->transform().position().x;
    Step(1);
    EXPECT_NEAR(monster->transform().position().x, x0 - 0.25f, 1e-4f) << "0.25 units a frame";

    // The bullet starts half a unit ahead in the monster's path; three frames at 0.25 carry the
    // monster 0.75 units, past that point.
    GameObject* bullet = MakeBullet(monster->transform().position() + Vec3{-0.5f, 0, 0});
    Step(3);
    EXPECT_TRUE(bullet->activeSelf()) << "the bullet passes through";
    EXPECT_EQ(Kills(), 0);
    EXPECT_FLOAT_EQ(monster->Speed(), AmazingMonster::kSpeed);
}

TEST_F(KindsTest, OnlyAnUndyingHeroStopsTheAmbushMonsterWhichThenFallsAndGoes) {
    PlaceHero({0, 0.1f, 0});
    Step(1);
    hero->HasItem("ItemUnDying");
    AmazingMonster* monster = MakeAmbush({3, 0.6f, 0}, true);
    // The monster is active from the start and 3 units away, which at 0.25 a frame is 12 frames,
    // well inside the limit of one second.
    StepUntil([&] { return monster->Speed() == 0.f; }, Frames(1.f));
    ASSERT_EQ(monster->Speed(), 0.f);
    EXPECT_EQ(game->Blood(), 3);
    EXPECT_EQ(Kills(), 1);
    auto* body = monster->GetComponent<Rigidbody2D>();
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->gravityScale, 3.f);
    GameObject* o = monster->gameObject();
    // The two waits bracket the removal: the monster still exists 1.4 s after it stopped and is
    // gone by 1.6 s.
    Step(Frames(1.4f));
    EXPECT_FALSE(o->destroyed());
    EXPECT_LT(o->transform().position().y, 0.f) << "falls through the ground";
    Step(Frames(0.2f));
    EXPECT_TRUE(o->destroyed());
}

}  // namespace
}  // namespace fh::test
