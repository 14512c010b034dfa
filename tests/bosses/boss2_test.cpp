// The second boss and the control that drives its attacks.
#include "hero/CameraFollow.h"
#include "tests/bosses/boss_fixture.h"

namespace fh::test {
namespace {

class Boss2Test : public BossTest {
protected:
    // The whole arena is wired before the first frame, so frame counts in the tests start from a
    // complete control. The animator is copied at once because animatorOf follows whichever boss
    // was made last.
    Boss2Test() {
        boss2 = MakeBoss2();
        bossAnimator = animatorOf;
        home1 = MakePanel("Bee home 1");
        home2 = MakePanel("Bee home 2");
        camera = MakeWith<CameraFollow>("Camera");
        control = MakeWith<Boss2Control>("Boss control");
        control->boss = boss2->gameObject();
        control->beeHome1 = home1;
        control->beeHome2 = home2;
        // A depth of 2 differs from the 0 used elsewhere in the arena, so the first test can tell
        // that dropped homes take their z from the control.
        control->transform().SetPosition({0, 0, 2});
    }
    Boss2* boss2 = nullptr;
    Animator* bossAnimator = nullptr;
    GameObject* home1 = nullptr;
    GameObject* home2 = nullptr;
    CameraFollow* camera = nullptr;
    Boss2Control* control = nullptr;
};

TEST_F(Boss2Test, AttacksAtFourSecondsThenEveryTenDroppingBothBeeHomes) {
    const int first = StepUntil([&] { return home1->activeSelf(); }, 400);
    // The homes start inactive, so the first one turning active marks the attack: 4 s at 60 frames
    // a second is 240 frames.
    EXPECT_NEAR(first, 240, 2);
    EXPECT_TRUE(home2->activeSelf());
    EXPECT_TRUE(bossAnimator->GetBool("isAttack"));
    EXPECT_GT(camera->shakeIntensity, 1.9f) << "the camera shakes";
    for (GameObject* h : {home1, home2}) {
        const Vec3 p = h->transform().position();
        EXPECT_GE(p.x, -7.f);
        EXPECT_LE(p.x, 5.23f);
        EXPECT_EQ(p.y, 14.5f);
        EXPECT_EQ(p.z, 2.f) << "the control's own depth";
    }
    const int idle = StepUntil([&] { return !bossAnimator->GetBool("isAttack"); }, 200);
    EXPECT_NEAR(idle, 72, 2) << "the attack shows for 1.2 s";

    // A bee home still on its way is taken from where it is and dropped again.
    home1->transform().SetPosition({1, 3, 0});
    // Watches the animator, because home1 is still active from the first drop and could not show a
    // second one. Of the 600 frames between attacks about 72 went on the first, leaving about 528
    // here.
    const int second = StepUntil([&] { return bossAnimator->GetBool("isAttack"); }, 800);
    EXPECT_NEAR(first + idle + second, 240 + 600, 3);
    EXPECT_EQ(home1->transform().position().y, 14.5f);
}

TEST_F(Boss2Test, NoAttackAfterTheBossDies) {
    Step(2);
    for (int i = 0; i < 10; ++i) Shoot(boss2);
    ASSERT_TRUE(boss2->IsDie());
    EXPECT_FALSE(bossAnimator->GetBool("isAttack"));
    EXPECT_EQ(heroObject->layer(), kHurtLayer) << "the hero goes to its protected layer";
    // 960 frames reach past both attack times of a living boss, at about 240 and 840.
    Step(60 * 16);
    EXPECT_FALSE(home1->activeSelf());
    EXPECT_FALSE(home2->activeSelf());
    EXPECT_FALSE(bossAnimator->GetBool("isAttack"));
}

TEST_F(Boss2Test, DyingMidAttackEndsTheAttackAtOnce) {
    StepUntil([&] { return bossAnimator->GetBool("isAttack"); }, 400);
    // No frame is stepped between the start of the attack and the ten hits, so its 1.2 s cannot
    // have run out and only the death can clear the flag.
    for (int i = 0; i < 10; ++i) Shoot(boss2);
    ASSERT_TRUE(boss2->IsDie());
    EXPECT_TRUE(bossAnimator->GetBool("isDie"));
    EXPECT_FALSE(bossAnimator->GetBool("isAttack")) << "the death clears the attack before its 1.2 s are up";
}

TEST_F(Boss2Test, DropsSpreadOverTheWholeRange) {
    // Both start outside the drop range of -7 to 5.23, so the first position replaces them.
    float lo = 100, hi = -100;
    for (int attack = 0; attack < 12; ++attack) {
        StepUntil([&] { return bossAnimator->GetBool("isAttack"); }, 800);
        for (GameObject* h : {home1, home2}) {
            lo = std::min(lo, h->transform().position().x);
            hi = std::max(hi, h->transform().position().x);
        }
        // Without waiting for the attack to end, the next StepUntil would return at once and
        // sample the same drop twice.
        StepUntil([&] { return !bossAnimator->GetBool("isAttack"); }, 200);
    }
    // Twelve attacks give 24 positions. If they are spread evenly, the chance that none falls
    // below -3 is under 1 in 10,000, and the same holds for above 1.
    EXPECT_LT(lo, -3.f);
    EXPECT_GT(hi, 1.f);
}

}  // namespace
}  // namespace fh::test
