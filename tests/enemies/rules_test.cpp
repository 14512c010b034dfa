// The rules every enemy kind shares: the facing push, the death sequence per kind, the bullet hit, "Huc".
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/enemies/enemy_fixture.h"

namespace fh::test {
namespace {

// ------------------------------------------------------------------------------------ the facing push

TEST(FacingPush, PushesRightOnlyAfterTheThirdSeventhEleventhTurn) {
    Engine engine;
    GameObject* o = engine.CreateObject("Walker");
    int direction = -1;
    // Turns 0..12: the half turn product leaves y at exactly -1 only after 3, 7, 11 turns.
    const std::vector<int> expected{-1, -1, -1, 1, -1, -1, -1, 1, -1, -1, -1, 1, -1};
    for (std::size_t turns = 0; turns < expected.size(); ++turns) {
        EXPECT_EQ(enemy::FacingPush(o->transform()), expected[turns]) << "after " << turns << " turns";
        EXPECT_EQ(direction, turns % 2 == 0 ? -1 : 1) << "after " << turns << " turns";
        enemy::TurnAround(o->transform(), direction);
    }
}

TEST(FacingPush, TurnedOutrightStillPushesLeft) {
    Engine engine;
    GameObject* o = engine.CreateObject("Walker");
    o->transform().SetRotation(Quat::Euler(0, 180, 0));
    EXPECT_EQ(enemy::FacingPush(o->transform()), -1);
    constexpr enemy::Rules right{.push = enemy::Push::Right};
    EXPECT_EQ(enemy::PushOf(right, o->transform()), 1);
}

// ------------------------------------------------------------------------------------ walking between bounds

TEST(WalkBounds, ClampsFirstThenTurnsOnEitherBoundInclusive) {
    Engine engine;
    Transform& tf = engine.CreateObject("Walker")->transform();
    struct Case { float x; float clamped; bool atBound; };
    const Case cases[] = {{5.f, 5.f, false}, {10.f, 10.f, true}, {12.f, 10.f, true},
                          {0.f, 0.f, true},  {-3.f, 0.f, true},  {9.999f, 9.999f, false}};
    for (const Case& c : cases) {
        tf.SetPosition({c.x, 2.f, 0.f});
        enemy::ClampX(tf, 0.f, 10.f);
        EXPECT_FLOAT_EQ(tf.position().x, c.clamped) << "x " << c.x;
        EXPECT_FLOAT_EQ(tf.position().y, 2.f) << "x " << c.x;
        EXPECT_EQ(enemy::AtBound(tf, 0.f, 10.f), c.atBound) << "x " << c.x;
    }
}

// ------------------------------------------------------------------------------------ the death sequence

/// Every kind of this family, built on the level shell, with a way to run its Die and read its isDie.
class DeathTest : public EnemyTest, public ::testing::WithParamInterface<std::string> {
protected:
    struct Built {
        Component* enemy = nullptr;
        std::function<void()> die;
        std::function<bool()> isDie;
    };
    Built Build(const std::string& kind) {
        if (kind == "Mushroom") {
            auto* e = MakeMushroom(3);
            return {e, [e] { e->Die(); }, [e] { return e->IsDie(); }};
        }
        if (kind == "BlueMushroom") {
            auto* e = MakeBlueMushroom(3);
            return {e, [e] { e->Die(); }, [e] { return e->IsDie(); }};
        }
        if (kind == "Frog") {
            auto* e = MakeFrog(3);
            return {e, [e] { e->Die(); }, [e] { return e->IsDie(); }};
        }
        if (kind == "Roll") {
            auto* e = MakeRoll(3);
            return {e, [e] { e->Die(); }, [e] { return e->IsDie(); }};
        }
        if (kind == "Chicken") {
            auto* e = MakeChicken(3);
            return {e, [e] { e->Die(); }, [e] { return e->IsDie(); }};
        }
        auto* e = MakeFlower(3);
        return {e, [e] { e->Die(); }, [e] { return e->IsDie(); }};
    }
};

TEST_P(DeathTest, CountsTheKillFallsThroughAndIsGoneAfterOneAndAHalfSeconds) {
    Built b = Build(GetParam());
    heroObject->transform().SetPosition({-10, 0, 0});  // out of the way
    Step(5);
    GameObject* obj = b.enemy->gameObject();
    ASSERT_FALSE(b.isDie());
    ASSERT_FALSE(AnimatorOf(b.enemy)->GetBool("isDie"));

    b.die();
    EXPECT_EQ(Kills(), 1);
    EXPECT_EQ(Played("kill"), 1);
    EXPECT_TRUE(b.isDie());
    EXPECT_TRUE(AnimatorOf(b.enemy)->GetBool("isDie"));
    EXPECT_TRUE(ColliderOf(b.enemy)->isTrigger);
    auto* body = obj->GetComponent<Rigidbody2D>();
    ASSERT_NE(body, nullptr) << "a body is added when the kind has none";
    EXPECT_FLOAT_EQ(body->gravityScale, 3.f);

    const float y0 = obj->transform().position().y;
    Step(1);
    // One step: the hop of 50 against three times the gravity, as the body's mass and drag pass them on.
    const float h = 0.02f;
    const float expected = (50.f * h / body->mass - 9.81f * 3.f * h) / (1.f + h * body->linearDrag);
    EXPECT_NEAR(body->velocity().y, expected, 0.02f);
    Step(Frames(1.0f));
    EXPECT_LT(obj->transform().position().y, y0 - 1.f) << "falls out of the level";

    // A second death (a second bullet) counts again but does not put the destruction off.
    b.die();
    EXPECT_EQ(Kills(), 2);
    EXPECT_EQ(Played("kill"), 2);
    const int left = StepUntil([&] { return obj->destroyed(); }, Frames(2.f));
    EXPECT_NEAR(Seconds(left), 1.5f - 1.0f - Seconds(1), 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DeathTest,
                         ::testing::Values("Mushroom", "BlueMushroom", "Frog", "Roll", "Chicken", "Flower"));

// ------------------------------------------------------------------------------------ the bullet hit

TEST_F(EnemyTest, EachBulletOnADyingEnemyCountsAKillAndPlaysTheHitThere) {
    MushroomController* m = MakeMushroom(4);
    heroObject->transform().SetPosition({-10, 0, 0});
    Step(2);
    GameObject* first = MakeBullet(m->transform().position());
    Step(2);
    EXPECT_FALSE(first->activeSelf()) << "the bullet goes back to its pool";
    EXPECT_TRUE(m->IsDie());
    EXPECT_EQ(Kills(), 1);
    EXPECT_TRUE(bulletGun->isPlaying());
    EXPECT_NEAR(bulletGun->transform().position().x, m->transform().position().x, 0.2f);

    GameObject* second = MakeBullet(m->transform().position());
    Step(2);
    EXPECT_FALSE(second->activeSelf());
    EXPECT_EQ(Kills(), 2);
    EXPECT_EQ(Played("kill"), 2);
}

// ------------------------------------------------------------------------------------ "Huc"

TEST_F(EnemyTest, HucKillsTheWalkersFrogAndChickenButNotTheRoller) {
    // Each stands in its own lane on a Huc block it is placed against; the solid contact begins at once.
    struct Lane { Component* enemy; std::function<bool()> isDie; bool dies; };
    std::vector<Lane> lanes;
    auto* m = MakeMushroom(-14);
    lanes.push_back({m, [m] { return m->IsDie(); }, true});
    auto* b = MakeBlueMushroom(-9);
    lanes.push_back({b, [b] { return b->IsDie(); }, true});
    auto* f = MakeFrog(-4);
    lanes.push_back({f, [f] { return f->IsDie(); }, true});
    auto* c = MakeChicken(1);
    lanes.push_back({c, [c] { return c->IsDie(); }, true});
    auto* r = MakeRoll(6);
    lanes.push_back({r, [r] { return r->IsDie(); }, false});
    for (const Lane& l : lanes) {
        const Vec3 p = l.enemy->transform().position();
        MakeBlock("Huc", {p.x - 0.9f, p.y}, {1.2f, 0.6f});  // overlapping its left side
    }
    heroObject->transform().SetPosition({20, 0, 0});
    Step(3);
    for (const Lane& l : lanes)
        EXPECT_EQ(l.isDie(), l.dies) << l.enemy->gameObject()->name();
}

}  // namespace
}  // namespace fh::test
