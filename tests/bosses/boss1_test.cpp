// The first boss: its hits and blink, its entry path and shuttle, the markers and the released enemies.
#include <cmath>

#include "tests/bosses/boss_fixture.h"

namespace fh::test {
namespace {

TEST_F(BossTest, TheTenthBulletKillsBoss1AndStillBlinks) {
    Boss1* b = MakeStillBoss1();
    Step(2);
    for (int i = 0; i < 9; ++i) Shoot(b);
    Step(30);  // the nine blinks are over
    EXPECT_FALSE(animatorOf->GetBool("isBleed"));
    bulletGun->Stop();
    Shoot(b);
    EXPECT_TRUE(b->IsDie());
    EXPECT_FALSE(bullet->activeSelf()) << "the bullet goes back to its pool";
    EXPECT_TRUE(bulletGun->isPlaying()) << "the killing hit plays the hit effect";
    EXPECT_TRUE(animatorOf->GetBool("isBleed")) << "the killing hit still blinks";
    // 0.02 s wait, then red: on the frame after next at 60 frames a second.
    bool sawRed = false;
    for (int i = 0; i < 20 && !sawRed; ++i) {
        Step();
        sawRed = spriteOf->color == Color::Red();
    }
    EXPECT_TRUE(sawRed);
    Step(30);
    EXPECT_EQ(spriteOf->color, Color::White()) << "the blink ends untinted";
    EXPECT_FALSE(animatorOf->GetBool("isBleed")) << "the blink clears isBleed";
}

TEST_F(BossTest, Boss1KnocksTheHeroLeftFromEitherSide) {
    // Unturned, the boss throws the hero left whether it touches the hero's left or right side. Both
    // float out of reach, so only the touches below count.
    Boss1* leftOfHero = MakeStillBoss1({10, 20, 0});
    Boss1* rightOfHero = MakeStillBoss1({14, 20, 0});
    Step(2);
    for (Boss1* b : {leftOfHero, rightOfHero}) {
        heroBody->SetVelocity({4, 0});
        HeroTouches(b);
        EXPECT_TRUE(hero->IsBleed());
        Step(3);
        EXPECT_LT(heroBody->velocity().x, 0.f) << "knocked to the left by the boss at x " << b->transform().position().x;
        StepUntil([&] { return heroObject->CompareTag("Player"); }, 200);  // touchable again
    }
}

TEST_F(BossTest, Boss1FliesItsEntryPathThenShuttlesMirroringAtEachEnd) {
    // Three entry points: mirrored at the first, not at the second, twice (so not) at the third.
    Boss1* b = MakeBoss1({-10, 6, 0}, {{-8, 6, 0}, {-6, 6, 0}, {-4, 6, 0}}, {2, 6, 0}, {6, 6, 0});
    Step(1);
    const float sx = b->transform().localScale().x;
    auto sign = [&] { return b->transform().localScale().x * sx > 0 ? 1 : -1; };

    StepUntil([&] { return b->IndexPoint() == 1; }, 200);
    EXPECT_EQ(sign(), -1) << "mirrored on reaching the first entry point";
    EXPECT_NEAR(b->transform().position().x, -8.f, 0.15f);
    StepUntil([&] { return b->IndexPoint() == 2; }, 200);
    EXPECT_EQ(sign(), -1);
    const int frames = StepUntil([&] { return !b->IsIntro(); }, 200);
    EXPECT_GT(frames, 60) << "each entry leg takes duration = 1.5 s";
    EXPECT_EQ(sign(), -1) << "two mirrors at the last entry point cancel";
    EXPECT_TRUE(b->IsNormal());
    Step(1);
    EXPECT_NEAR(b->transform().position().x, 2.f, 0.1f) << "the shuttle begins at its first end";

    // A leg of the shuttle is 5 s; the end mirrors the boss and shows a marker.
    const int leg = StepUntil([&] { return !b->IsNormal(); }, 400);
    EXPECT_NEAR(leg, 300, 4);
    EXPECT_EQ(sign(), 1);
    EXPECT_NEAR(b->transform().position().x, 6.f, 1e-3f);
    EXPECT_EQ(b->listEnemys[0]->activeSelf() + b->listEnemys[1]->activeSelf(), 1);
    const int rearm = StepUntil([&] { return b->IsNormal(); }, 400);
    EXPECT_NEAR(rearm, 180, 3) << "the end checks are armed again 3 s later";
    EXPECT_LT(b->transform().position().x, 6.f) << "and the boss flies back meanwhile";
}

TEST_F(BossTest, AMarkerChosenLeftOfTheMiddleWaitsForTheBossToCross) {
    // The shuttle runs from x = 4 to x = -4: the first end is on the left.
    Boss1* b = MakeBoss1({4, 6, 0}, {{4, 6, 0}}, {4, 6, 0}, {-4, 6, 0});
    Step(1);
    StepUntil([&] { return !b->IsNormal(); }, 400);
    const int shown = b->listEnemys[0]->activeSelf() ? 0 : 1;
    ASSERT_TRUE(b->listEnemys[shown]->activeSelf());
    const std::string kind = shown == 1 ? "Enemy1(Clone)" : "Enemy2(Clone)";
    Step(120);
    EXPECT_EQ(Count(kind), 0) << "nothing comes while the boss is left of x = 0";
    EXPECT_TRUE(b->listEnemys[shown]->activeSelf());
    StepUntil([&] { return b->transform().position().x >= 0.f; }, 400);
    Step(3);
    EXPECT_EQ(Count(kind), 1) << "the enemy drops once the boss is at x >= 0";
    EXPECT_FALSE(b->listEnemys[shown]->activeSelf());
    GameObject* enemy = engine->Find(kind);
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->transform().position().y <= 8.f, true);
    Rigidbody2D* body = enemy->GetComponent<Rigidbody2D>();
    ASSERT_NE(body, nullptr) << "a released enemy always has a body";
    EXPECT_EQ(body->gravityScale, shown == 1 ? 2.f : 3.f);
    if (shown == 1) {
        EXPECT_FALSE(enemy->GetComponent<CircleCollider2D>()->isTrigger);
    }
}

TEST_F(BossTest, AMarkerStaysShownWhenTheBossNeverCrosses) {
    Boss1* b = MakeBoss1({-8, 6, 0}, {{-8, 6, 0}}, {-8, 6, 0}, {-6, 6, 0});
    Step(1);
    StepUntil([&] { return !b->IsNormal(); }, 400);
    Step(60 * 25);  // more than 1000 checks of 0.02 s
    EXPECT_EQ(Count("Enemy1(Clone)") + Count("Enemy2(Clone)"), 0);
    EXPECT_TRUE(b->listEnemys[0]->activeSelf() || b->listEnemys[1]->activeSelf());
}

TEST_F(BossTest, Boss1WithoutItsPointsSaysSoAndStaysPut) {
    GameObject* o = MakeBossObject("Boss1", {1, 2, 0}, "boss1");
    auto* b = o->AddComponent<Boss1>();
    Step(5);
    EXPECT_TRUE(Debug::Contains("Boss1 on 'Boss1': listPoint is empty: the entry path needs at least one point"));
    EXPECT_TRUE(Debug::Contains("Boss1 on 'Boss1': listPoint2 needs two points, the ends of the shuttle"));
    EXPECT_EQ(b->transform().position().x, 1.f);
    Shoot(b);
    EXPECT_EQ(b->Blood(), 9) << "it can still be hit";
}

TEST_F(BossTest, Boss1WithNoLegTimeFliesItsEntryAtOnce) {
    Boss1* b = MakeBoss1({0, 8, 0}, {{-2, 8, 0}, {-4, 8, 0}}, {-4, 6, 0}, {4, 6, 0});
    b->duration = 0;
    Step(4);
    EXPECT_TRUE(Debug::Contains("Boss1 on 'Boss1': duration must be more than 0 s: each entry leg is flown at once"));
    EXPECT_FALSE(b->IsIntro());
    const Vec3 p = b->transform().position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << "no division by a zero duration";
}

}  // namespace
}  // namespace fh::test
