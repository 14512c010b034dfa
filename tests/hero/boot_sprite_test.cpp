/*
 * Checks the boot that follows the hero: its drawing layer, its movement and its animation. The
 * fixture puts a sprite, an animator and the boot control on one object and points the control at
 * the hero. Each test then changes the hero and steps, and reads the result from the boot's own
 * components.
 */
#include <gtest/gtest.h>

#include "hero/BootStateControl.h"
#include "tests/support/level_fixture.h"

namespace fh::test {
namespace {

class BootSpriteTest : public LevelTest {
protected:
    void SetUp() override {
        BuildLevel();
        GameObject* b = Make("Boot sprite", {-2, 0, 0});
        bootSprite = b->AddComponent<SpriteRenderer>();
        bootAnimator = b->AddComponent<Animator>();
        bootAnimator->SetController(LevelAnimController());
        boot = b->AddComponent<BootStateControl>();
        // Set before the first step, so the boot has a target from its first update.
        boot->target = heroObject;
        frameDt = 0.02;  // one physics step a frame
        Step();
    }
    BootStateControl* boot = nullptr;
    SpriteRenderer* bootSprite = nullptr;
    Animator* bootAnimator = nullptr;
};

TEST_F(BootSpriteTest, DrawsAboveTheHeroWithinOneStepOfTheBoot) {
    EXPECT_EQ(bootSprite->sortingLayerName, "Default");
    hero->HasItem("ItemBoot(Clone)");
    Step();
    EXPECT_EQ(bootSprite->sortingLayerName, "Player");
}

TEST_F(BootSpriteTest, ClosesOnTheTargetAndTakesItsFacing) {
    heroObject->transform().SetPosition({8, 0, 0});
    const float before = boot->transform().position().x;
    Step();
    // Read after the step, since the hero itself may move during the frame the boot closes in. A
    // gap of 10 units would shrink to 2 in one step.
    const float hx = heroObject->transform().position().x;
    // 0.02 s x 40 = 0.8 of the way each step.
    EXPECT_NEAR(boot->transform().position().x, before + (hx - before) * 0.8f, 1e-4f);
    hero->MoveLeftDown();
    Step();
    // A half turn about the y axis is the quaternion (0, 1, 0, 0), so y is 1 when facing left.
    EXPECT_EQ(boot->transform().rotation().y, 1.f) << "turned with the hero";
    hero->MoveRightDown();
    Step();
    EXPECT_EQ(boot->transform().rotation(), Quat::Identity());
}

TEST_F(BootSpriteTest, MirrorsTheHeroMovementInItsAnimation) {
    SettleOnGround();
    hero->MoveLeftDown();
    Step(3);
    // 5 is the hero's normal run speed. The hero is on the ground here, so "isJump" is true while
    // the feet touch, not during a jump.
    EXPECT_FLOAT_EQ(bootAnimator->GetFloat("speed"), 5.f);
    EXPECT_TRUE(bootAnimator->GetBool("isJump")) << "set from the hero's feet check";
    EXPECT_FALSE(bootAnimator->GetBool("isCling"));
}

}  // namespace
}  // namespace fh::test
