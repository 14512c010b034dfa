// The bobbing bullet item, with the real item logic on the same object.
#include <gtest/gtest.h>

#include "mechanics/BulletTranslate.h"
#include "pickups/BulletItemControl.h"
#include "platform/core/time.h"
#include "tests/support/level_fixture.h"

namespace fh::test {
namespace {

using BulletItemTest = LevelTest;

TEST_F(BulletItemTest, BobsAfterItsDelayAndLetsGoWhenCollected) {
    BuildLevel();
    Make("Bullet icon", {3, 20, 0});  // a collected item flies up to the counter
    GameObject* item = Make("ItemBullet", {3, 1.5f, 0});
    auto* box = item->AddComponent<BoxCollider2D>();
    box->isTrigger = true;
    box->size = {0.5f, 0.5f};
    auto* bullet = item->AddComponent<BulletItemControl>();
    auto* bob = item->AddComponent<BulletTranslate>();
    bob->timeDelay = 0.25f;
    bob->minY = 1.2f;
    bob->maxY = 1.8f;
    auto y = [&] { return item->transform().position().y; };

    Step(15);
    EXPECT_EQ(y(), 1.5f) << "still during the delay";
    EXPECT_FALSE(bob->IsMove());
    StepUntil([&] { return bob->IsMove(); }, 10);
    // Measured from the first moving frame: 30 steps are half a second, and 0.6 per second for 0.5
    // s gives the 0.3 drop, from 1.5 to 1.2.
    const float from = y();
    Step(30);
    EXPECT_NEAR(y(), from - 0.3f, 0.02f) << "down first, at 0.6";
    StepUntil([&] { return bob->Direction() == 1; }, 30);
    float lo = 9, hi = -9;
    // 150 steps are 2.5 s, or 1.5 units of travel. That is more than the 1.2 of a full trip up and
    // down, so both limits are reached.
    for (int i = 0; i < 150; ++i) {
        Step();
        lo = std::min(lo, y());
        hi = std::max(hi, y());
    }
    EXPECT_NEAR(lo, 1.2f, 0.02f);
    EXPECT_NEAR(hi, 1.8f, 0.02f);

    heroObject->transform().SetPosition(item->transform().position() - Vec3{0, 0.45f, 0});
    ASSERT_LE(StepUntil([&] { return bullet->IsCollected(); }, 10), 10);
    // The item heads for the icon at height 20. Bobbing that still ran would hold it at or below
    // maxY, 1.8, so passing 2.5 shows it has let go.
    StepUntil([&] { return y() > 2.5f; }, 120);
    EXPECT_GT(y(), 2.5f) << "the bobbing no longer holds a collected item between its heights";
}

}  // namespace
}  // namespace fh::test
