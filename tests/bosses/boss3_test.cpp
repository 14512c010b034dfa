// The third boss: its walk and wall turns, the special state that shields it, the knock-back after turns;
// and the boss level's bullet-item spawner.
#include "tests/bosses/boss_fixture.h"

namespace fh::test {
namespace {

/// A solid wall tagged "wall" touching nothing yet.
struct WallContact {
    // The tests hand the contact straight to OnCollisionEnter2D, so a turn happens exactly when a
    // test asks for it.
    GameObject* wall;
    Collision2D contact;
};

class Boss3Test : public BossTest {
protected:
    // The wall gets a tag but no collider here, and stands far off at x = -30. Only the tag and
    // the contact's gameObject are filled in.
    WallContact Wall() {
        GameObject* w = Make("Wall", {-30, 2, 0});
        w->SetTag("wall");
        Collision2D c;
        c.gameObject = w;
        return {w, c};
    }
};

TEST_F(Boss3Test, WalksForwardAndTurnsAtWalls) {
    Boss3* b = MakeBoss3({0, 1.5f, 0});
    SettleOnGround();
    const float x0 = b->transform().position().x;
    Step(60);
    // Sixty frames are one second, so the distance walked equals the speed. Each leg is measured
    // from a position read just before it.
    EXPECT_NEAR(b->transform().position().x, x0 - 3.f, 0.15f) << "3 units a second to its own left";
    WallContact w = Wall();
    b->OnCollisionEnter2D(w.contact);
    EXPECT_EQ(b->Direction(), -1);
    const float x1 = b->transform().position().x;
    Step(60);
    EXPECT_NEAR(b->transform().position().x, x1 + 3.f, 0.15f) << "turned about, it walks right";
}

TEST_F(Boss3Test, KnocksTheHeroRightOnlyBetweenItsThirdAndFourthTurns) {
    Boss3* b = MakeBoss3();
    Step(2);
    WallContact w = Wall();
    // Indexed by the turns made so far, as the check comes before the turn. The pattern repeats
    // every four turns: 1 stands at indexes 3 and 7, after which the next turn brings back -1.
    const int expected[] = {-1, -1, -1, 1, -1, -1, -1, 1};
    for (int turns = 0; turns < 8; ++turns) {
        EXPECT_EQ(boss::KnockDirection(b->transform()), expected[turns]) << "after " << turns << " turns";
        b->OnCollisionEnter2D(w.contact);
    }
}

TEST_F(Boss3Test, TheSpecialStateReleasesOneEnemyAndShieldsTheBoss) {
    Boss3* b = MakeBoss3();
    Step(2);
    EXPECT_TRUE(b->isNormal);
    // The first special state begins about 5 s in.
    const int frames = StepUntil([&] { return !b->isNormal; }, 400);
    // 5 s at 60 frames a second.
    EXPECT_NEAR(frames, 300, 3);
    EXPECT_TRUE(b->isStartSpecial);
    EXPECT_TRUE(animatorOf->GetBool("isStartSpecial"));
    // Has to hold before the next line, which uses the found enemy without a null check.
    ASSERT_EQ(Count("Minion(Clone)"), 1);
    EXPECT_NEAR(engine->Find("Minion(Clone)")->transform().position().x, b->transform().position().x, 0.1f)
        << "released where the boss stood";

    // Bullets in the wind-up and in the special state are used up and do nothing.
    Shoot(b);
    EXPECT_FALSE(bullet->activeSelf());
    EXPECT_TRUE(bulletGun->isPlaying());
    StepUntil([&] { return b->isSpecial; }, 60);
    EXPECT_TRUE(animatorOf->GetBool("isInSpecial"));
    const float y0 = b->transform().position().y;
    // Twelve bullets are more than the ten hits that would kill it. Blood still at 10 also shows
    // that the earlier bullet in the wind-up took nothing.
    for (int i = 0; i < 12; ++i) Shoot(b);
    EXPECT_EQ(b->Blood(), 10);
    EXPECT_FALSE(b->IsDie());
    // The height was read as the special state began, so even five frames must show a rise.
    Step(5);
    EXPECT_GT(b->transform().position().y, y0) << "it rises in the special state";

    // Back to normal within 14 s, with one enemy only.
    const int back = StepUntil([&] { return b->isNormal; }, 60 * 15);
    EXPECT_LE(back, 60 * 15);
    EXPECT_EQ(Count("Minion(Clone)"), 1);
    EXPECT_TRUE(animatorOf->GetBool("isNormal"));
    Shoot(b);
    EXPECT_EQ(b->Blood(), 9) << "walking normally again, hits count";
    // The lower bound is 0.1 s under 7 because the countdown may already have run for a few
    // frames.
    EXPECT_GE(b->TimeChageState(), 6.9f) << "the next countdown is 7 to 10 s";
    EXPECT_LE(b->TimeChageState(), 10.f);
}

TEST_F(Boss3Test, TheDeadBossStillKnocksOnTriggerButNotOnCollision) {
    Boss3* b = MakeBoss3();
    Step(2);
    // Kills the boss directly, without bullets. The collision has to be tried before the trigger,
    // since the trigger sets IsBleed and would hide whether the collision had done so.
    b->Die();
    Collision2D touch;
    touch.gameObject = heroObject;
    b->OnCollisionEnter2D(touch);
    EXPECT_FALSE(hero->IsBleed()) << "no knock-back on a collision after death";
    HeroTouches(b);
    EXPECT_TRUE(hero->IsBleed()) << "the trigger contact still knocks";
}

TEST_F(BossTest, BossLevelManagerPlacesACopyEveryFiveSecondsForFourSeconds) {
    auto* m = MakeWith<BossLevelManager>("Boss level");
    m->bullet = EnemyTemplate("BulletItem", false);
    // With a single point the place of each copy is known, and the template has no body, so the
    // copy does not fall and its position can be compared exactly.
    m->listPoint = {Make("Drop", {3, 5, 0})};
    Step(1);
    const int first = StepUntil([&] { return Count("BulletItem(Clone)") == 1; }, 400);
    EXPECT_NEAR(first, 300, 3);
    EXPECT_EQ(engine->Find("BulletItem(Clone)")->transform().position(), (Vec3{3, 5, 0})) << "the only point";
    const int gone = StepUntil([&] { return Count("BulletItem(Clone)") == 0; }, 400);
    EXPECT_NEAR(gone, 240, 3) << "each copy lasts 4 s";
    const int next = StepUntil([&] { return Count("BulletItem(Clone)") == 1; }, 400);
    // Copies start 300 frames apart and last 240, so there is a gap of about 60 frames with none.
    EXPECT_NEAR(gone + next, 300, 3);
}

TEST_F(BossTest, BossLevelManagerWithoutPointsSaysSo) {
    auto* m = MakeWith<BossLevelManager>("Boss level");
    m->bullet = EnemyTemplate("BulletItem", false);
    // Runs past frame 300, when a manager with a point would have placed its first copy.
    Step(400);
    EXPECT_TRUE(Debug::Contains("BossLevelManager on 'Boss level': listPoint is empty: nowhere to place a copy"));
    EXPECT_EQ(Count("BulletItem(Clone)"), 0);
}

}  // namespace
}  // namespace fh::test
