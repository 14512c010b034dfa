/*
 * Checks the hero's shots from the stored bullet count to the end of a bullet's flight. Ready
 * stores the count, builds the level and runs one frame, after which the pool holds its copies.
 * Fire then lowers the count in the data, the preferences and the text, takes a free copy from the
 * pool and sends it off the way the hero faces. A copy that is no longer active in the scene is
 * free for the next shot, so a wall returns a bullet just by stopping it. Frames last 1/64 s,
 * which the frame counts in the tests rely on.
 */
#include <gtest/gtest.h>

#include "tests/flow/flow_fixture.h"

namespace fh::test {
namespace {

class BulletTest : public FlowTest {
protected:
    // The count has to be stored before the level is built, and the frame at the end has to run
    // before the pool has any copies to look at.
    void Ready(int bullets) {
        Prefs::SetInt("Bullet", bullets);
        BuildFlowLevel();
        Step();
    }
    /// A static wall a few units ahead of the hero, at the height the bullets fly.
    GameObject* MakeWall(const std::string& tag, float x) {
        // The box is 1 wide and 2 high, so a wall at x 3 has its near face at 2.5 and reaches from
        // the ground to y 2.
        GameObject* w = Make("Wall", {x, 1, 0});
        w->SetTag(tag);
        w->AddComponent<BoxCollider2D>()->size = {1, 2};
        return w;
    }
};

TEST_F(BulletTest, PoolGrowsToSixWhenFiveAreInFlightThenReusesTheFirstFreeCopy) {
    Ready(20);
    // Held by reference, so the size checks below see the pool grow.
    const auto& copies = pool->ListPools();
    ASSERT_EQ(copies.size(), 5u);
    for (GameObject* c : copies) {
        EXPECT_FALSE(c->activeSelf());
        EXPECT_EQ(c->name(), "Bullet(Clone)");
    }
    // All shots are fired within one frame, so no bullet can land and free its copy in between.
    for (int shot = 1; shot <= 5; ++shot) hero->Fire();
    EXPECT_EQ(copies.size(), 5u);
    EXPECT_EQ(ActiveBullets(), 5);
    hero->Fire();
    ASSERT_EQ(copies.size(), 6u) << "the sixth shot with five in flight makes one more copy";
    EXPECT_TRUE(copies[5]->activeSelf());

    // Two copies come back; the next shots take them in creation order, then the pool grows no further.
    copies[3]->SetActive(false);
    // Freed after copies[3] yet handed out before it: the place in the list decides, not the order
    // of return.
    copies[1]->SetActive(false);
    heroObject->transform().SetPosition({2, 0, 0});
    // Counted after the sixth copy was made, so another new copy would show as a difference.
    const std::size_t objects = engine->objectCount();
    hero->Fire();
    EXPECT_TRUE(copies[1]->activeSelf());
    EXPECT_FALSE(copies[3]->activeSelf());
    EXPECT_EQ(copies[1]->transform().position(), (Vec3{2, 0.5f, 0})) << "placed half a unit above the hero";
    hero->Fire();
    EXPECT_TRUE(copies[3]->activeSelf());
    EXPECT_EQ(copies.size(), 6u);
    EXPECT_EQ(engine->objectCount(), objects) << "reused shots make no objects";
    // Eight shots in all: five, the one that made the pool grow, and two that reused a copy.
    EXPECT_EQ(data->_Bullet(), 20 - 8);
    EXPECT_EQ(Prefs::GetInt("Bullet"), 12);
}

TEST_F(BulletTest, ACopyInsideAnInactiveParentCountsAsFree) {
    Ready(5);
    GameObject* hidden = Make("Hidden");
    pool->ListPools()[0]->SetParent(hidden);
    hidden->SetActive(false);
    pool->ListPools()[0]->SetActive(true);  // active itself, yet not in the scene
    // The pool has to judge by whether the copy is active in the scene; going by its own flag
    // alone, it would skip this one and hand out the second.
    EXPECT_EQ(pool->getPoolObject(), pool->ListPools()[0]);
}

TEST_F(BulletTest, EveryShotShowsTheShotButOnlyAShotWithBulletsFlies) {
    struct Case { int stored, left, flying; };
    // A count of -2 stays at -2: only a count above zero is lowered.
    for (const Case c : {Case{0, 0, 0}, Case{-2, -2, 0}, Case{1, 0, 1}, Case{3, 2, 1}}) {
        engine->ClearScene();
        // Sounds are counted per case, so those of the case before have to be dropped first.
        audioSystem->ClearPlayed();
        Ready(c.stored);
        hero->Fire();
        EXPECT_EQ(Played("fire"), 1) << c.stored << " bullets";
        EXPECT_TRUE(heroAnimator->GetBool("isFire"));
        EXPECT_TRUE(hero->IsActive());
        EXPECT_EQ(data->_Bullet(), c.left);
        EXPECT_EQ(Prefs::GetInt("Bullet"), c.left);
        EXPECT_EQ(bulletText->text, std::to_string(c.left));
        EXPECT_EQ(ActiveBullets(), c.flying);
    }
}

TEST_F(BulletTest, TheShotLookEndsPointTwoSecondsAfterTheFirstOfTwoQuickShots) {
    Ready(5);
    hero->Fire();
    Step(6);
    // Had this second shot, fired at about 0.094 s, restarted the 0.2 s, the look would last until
    // about 0.294 s and the check at 0.203 s would fail.
    hero->Fire();
    Step(6);  // 0.1875 s after the first shot
    EXPECT_TRUE(heroAnimator->GetBool("isFire"));
    Step(1);  // 0.203 s
    EXPECT_FALSE(heroAnimator->GetBool("isFire")) << "the first shot's sequence clears it";
}

TEST_F(BulletTest, BulletsFlyTheWayTheHeroFacesAtTenUnitsASecond) {
    struct Case { bool left; float dx; int direction; };
    for (const Case c : {Case{false, 5.f, 1}, Case{true, -5.f, -1}}) {
        engine->ClearScene();
        Ready(5);
        if (c.left) hero->MoveLeftDown(); else hero->MoveRightDown();
        hero->Fire();
        GameObject* shot = pool->ListPools()[0];
        // Read before any frame runs, so the distance below covers the whole half second: 10 * 0.5
        // = 5 units.
        const Vec3 start = shot->transform().position();
        Step(32);  // half a second
        auto* bullet = shot->GetComponent<BulletController>();
        EXPECT_EQ(bullet->Direction(), c.direction);
        EXPECT_NEAR(shot->transform().position().x - start.x, c.dx, 1e-3f) << (c.left ? "facing left" : "facing right");
        EXPECT_EQ(shot->transform().position().y, start.y) << "straight, no gravity";
    }
}

TEST_F(BulletTest, FacingValueMapsOnlyZeroToRight) {
    Ready(1);
    auto* bullet = pool->ListPools()[0]->GetComponent<BulletController>();
    struct Case { float value; int direction; };
    // Negative zero compares equal to zero and means right, while even a tiny rounding remainder
    // such as -8.7e-8 means left.
    for (const Case c : {Case{0.f, 1}, Case{-0.f, 1}, Case{1.f, -1}, Case{-1.f, -1}, Case{-8.7e-8f, -1}}) {
        bullet->checkDirection(c.value);
        EXPECT_EQ(bullet->Direction(), c.direction) << c.value;
    }
}

TEST_F(BulletTest, WallsAndSolidSceneryStopABulletOthersLetItFlyOn) {
    struct Case { const char* tag; bool stops; };
    for (const Case c : {Case{"wall", true}, Case{"Huc", true}, Case{"Untagged", false}, Case{"Player", false}}) {
        engine->ClearScene();
        Ready(5);
        MakeWall(c.tag, 3.f);
        hero->Fire();
        GameObject* shot = pool->ListPools()[0];
        // Unhindered, the bullet covers 5 units in this time, enough to pass the wall's far face
        // at 3.5.
        Step(32);  // reaches the wall after about 0.2 s
        EXPECT_EQ(shot->activeSelf(), !c.stops) << c.tag;
        if (c.stops) {
            EXPECT_TRUE(bulletGun->isPlaying());
            const Vec3 hit = bulletGun->transform().position();
            // The bullet moves about 0.16 units a frame, so it can stop slightly off the face at
            // 2.5.
            EXPECT_NEAR(hit.x, 2.5f, 0.25f) << "the hit effect plays where the bullet stopped";
            EXPECT_EQ(hit, shot->transform().position());
            EXPECT_EQ(pool->getPoolObject(), shot) << "a stopped bullet is free again";
        } else {
            EXPECT_GT(shot->transform().position().x, 4.f);
            EXPECT_FALSE(bulletGun->isPlaying());
        }
    }
}

TEST_F(BulletTest, MissingTemplateIsReportedOnceAndNothingFlies) {
    Prefs::SetInt("Bullet", 3);
    BuildFlowLevel();
    // Ready is not used here because the template must be gone before the first frame, in which
    // the pool makes its copies.
    pool->poolObject = nullptr;
    Step();
    EXPECT_TRUE(pool->ListPools().empty());
    hero->Fire();
    hero->Fire();
    EXPECT_EQ(LogCount("ObjectPooler on 'BulletPooler': poolObject is not set, no bullet can be handed out"), 1);
    // Both shots still sound, though the pool had nothing to hand out.
    EXPECT_EQ(Played("fire"), 2);
}

}  // namespace
}  // namespace fh::test
