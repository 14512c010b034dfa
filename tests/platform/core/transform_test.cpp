/*
 * Checks rotation arithmetic and the world and local poses of transforms in a parent chain. The
 * quaternion tests pin down exact float results, since game code compares them without a
 * tolerance; the transform tests mostly allow for rounding. Objects come from the SceneTest
 * helpers, and poses are read straight after a change with no frame stepped, so a transform has to
 * bring its world pose up to date when it is read.
 */
#include <gtest/gtest.h>

#include <functional>

#include "tests/support/scene_fixture.h"

namespace fh::test {
namespace {

const Quat kTurn = Quat::Euler(0, 180, 0);

TEST(Quaternion, HalfTurnIsExactInFloat) {
    EXPECT_EQ(kTurn.y, 1.f);
    // A half turn uses the sine and cosine of 90 degrees. The cosine is not quite zero in float,
    // and this remainder causes the small values in the next test.
    EXPECT_EQ(kTurn.w, -4.371139e-8f);
}

TEST(Quaternion, RepeatedHalfTurnsFromIdentity) {
    Quat q = Quat::Identity();
    q = q * kTurn;
    EXPECT_EQ(q.y, 1.f) << "after 1 turn";
    q = q * kTurn;
    // Two half turns give y = 2 * 1 * -4.371139e-8, close to zero but not equal to it, as the next
    // check insists.
    EXPECT_NEAR(q.y, -8.742278e-8f, 1e-12f) << "after 2 turns";
    EXPECT_NE(q.y, 0.f);
    q = q * kTurn;
    // Turning on past a full circle gives the opposite sign for the same facing, so a comparison
    // with 1 fails here although the object faces as it did after one turn.
    EXPECT_EQ(q.y, -1.f) << "after 3 turns: enemies test this exactly";
    q = q * kTurn;
    EXPECT_NEAR(q.y, 1.7484555e-7f, 1e-12f) << "after 4 turns";
    q = q * kTurn;
    EXPECT_EQ(q.y, 1.f) << "after 5 turns";
}

TEST(Quaternion, TurnedObjectFacesLeftAndSettingTurnedOutrightGivesPlusOne) {
    Transform t(nullptr);
    t.Rotate(0, 180, 0);
    EXPECT_EQ(t.forward().z, -1.f);
    // Setting the rotation replaces what was there instead of adding a turn, so y is exactly 1
    // whatever came before.
    t.SetRotation(Quat::Euler(0, 180, 0));
    EXPECT_EQ(t.rotation().y, 1.f);
}

class TransformTest : public SceneTest {};

// What the physics reads to skip an object that has not moved: once its pose has been read, a transform's
// move count changes with the next change of its world pose, whether it or a parent moved.
TEST_F(TransformTest, TheMoveCountChangesOnceThePoseIsReadAndSomethingMoves) {
    GameObject* root = Make("root");
    GameObject* mid = Make("mid", {1, 0, 0}, root);
    GameObject* leaf = Make("leaf", {1, 0, 0}, mid);
    struct Case {
        const char* what;
        std::function<void()> act;
    };
    // The cases run in order on the same three objects and build on each other. The change of
    // parent has to stay last, because the check after the loop needs the leaf out from under mid.
    const Case cases[] = {
        {"the root moves", [&] { root->transform().SetPosition({0, 1, 0}); }},
        {"the root moves twice", [&] {
             root->transform().SetPosition({0, 2, 0});
             root->transform().SetPosition({0, 3, 0});
         }},
        {"the root moves, the middle turns", [&] {
             root->transform().SetPosition({0, 4, 0});
             mid->transform().Rotate(0, 0, 90);
         }},
        {"the root scales", [&] { root->transform().SetLocalScale({2, 2, 1}); }},
        {"the leaf moves itself", [&] { leaf->transform().SetLocalPosition({0, 1, 0}); }},
        {"the leaf changes parent", [&] { leaf->transform().SetParent(&root->transform()); }},
    };
    for (const Case& c : cases) {
        (void)leaf->transform().position();
        const std::uint64_t before = leaf->transform().moves();
        c.act();
        // Only a difference is required: two moves between reads may change the count by any
        // amount.
        EXPECT_NE(leaf->transform().moves(), before) << c.what;
    }
    (void)leaf->transform().position();
    const std::uint64_t still = leaf->transform().moves();
    mid->transform().SetPosition({5, 5, 0});  // no longer the leaf's parent
    (void)leaf->transform().rotation();
    EXPECT_EQ(leaf->transform().moves(), still) << "reading it and moving others leave the count alone";
}

TEST_F(TransformTest, OwnAxesMoveOfATurnedObjectGoesLeft) {
    GameObject* o = Make("enemy", {2, 0, 0});
    o->transform().Rotate(0, 180, 0);
    o->transform().TranslateOwn({1, 0, 0});
    // After the half turn the object's own x axis points left, so 2 becomes 1.
    EXPECT_NEAR(o->transform().position().x, 1.f, 1e-6f);
    o->transform().SetLocalScale({3, 3, 3});
    o->transform().TranslateOwn({1, 0, 0});
    // At scale 3 the move is still one unit: 1 becomes 0, where a scaled move would end at -2.
    EXPECT_NEAR(o->transform().position().x, 0.f, 1e-6f) << "own-axes moves are not scaled";
}

TEST_F(TransformTest, RotationAboutScreenAxis) {
    GameObject* o = Make("rocker");
    o->transform().Rotate(0, 0, 90);
    Vec3 r = o->transform().right();
    // A quarter turn about z takes the right axis from (1, 0) to (0, 1).
    EXPECT_NEAR(r.x, 0.f, 1e-6f);
    EXPECT_NEAR(r.y, 1.f, 1e-6f);
    EXPECT_NEAR(o->transform().rotation().ScreenAngle(), 90.f, 1e-4f);
    EXPECT_NEAR(o->transform().rotation().EulerAngles().z, 90.f, 1e-3f);
}

TEST_F(TransformTest, NegativeXScaleMirrorsChildOffsetsButIsNotATurn) {
    GameObject* parent = Make("mirror", {10, 0, 0});
    GameObject* child = Make("child", {}, parent);
    child->transform().SetLocalPosition({2, 1, 0});
    parent->transform().SetLocalScale({-1, 1, 1});
    // The child's offset of 2 is mirrored to -2, and 10 - 2 = 8. The y offset is untouched.
    EXPECT_NEAR(child->transform().position().x, 8.f, 1e-6f);
    EXPECT_NEAR(child->transform().position().y, 1.f, 1e-6f);
    // Mirroring leaves the rotation alone, so facing cannot be read from the scale.
    EXPECT_EQ(parent->transform().forward().z, 1.f);
}

TEST_F(TransformTest, WorldAndLocalUnderMovingRotatedMirroredParent) {
    GameObject* platform = Make("platform", {5, 2, 0});
    platform->transform().SetLocalRotation(Quat::Euler(0, 0, 90));
    platform->transform().SetLocalScale({-2, 1, 1});
    GameObject* rider = Make("rider", {5, 3, 0});
    // The offset (0, 1) turned back by 90 degrees is (1, 0), and divided by the scale of -2 it
    // becomes a local position of (-0.5, 0).
    rider->SetParent(platform);  // keeps its world position
    EXPECT_NEAR(rider->transform().position().x, 5.f, 1e-5f);
    EXPECT_NEAR(rider->transform().position().y, 3.f, 1e-5f);
    platform->transform().Translate({1, -1, 0});
    EXPECT_NEAR(rider->transform().position().x, 6.f, 1e-5f) << "moving the parent carries the child";
    EXPECT_NEAR(rider->transform().position().y, 2.f, 1e-5f);
    // The platform now stands at (6, 1), so the offset (1, 3) turns back to (3, -1) and scales to
    // (-1.5, -1). TransformPoint must undo these steps in the opposite order.
    Vec3 local = platform->transform().InverseTransformPoint({7, 4, 0});
    Vec3 back = platform->transform().TransformPoint(local);
    EXPECT_NEAR(back.x, 7.f, 1e-5f);
    EXPECT_NEAR(back.y, 4.f, 1e-5f);
    rider->SetParent(nullptr);
    EXPECT_NEAR(rider->transform().position().x, 6.f, 1e-5f) << "leaving the parent keeps the world position";
}

}  // namespace
}  // namespace fh::test
