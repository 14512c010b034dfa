/*
 * Checks that a box marked one-way lets a ball through from below and from the side but carries
 * one that comes down on it, and that a plain box of the same size blocks from below. The tests
 * step the scene, then read positions and, in one case, the contact journal and overlap queries.
 */
#include <gtest/gtest.h>

#include "platform/physics/physics2d.h"
#include "tests/platform/physics/physics_fixture.h"

namespace fh::test {
namespace {

using Lines = std::vector<std::string>;

class OneWayTest : public PhysicsTest {
protected:
    GameObject* MakePlatform() {
        GameObject* p = Probe("plank", {0, 2.875f});
        Box(p, {4, 0.25f})->oneWay = true;  // its top at y = 3
        return p;
    }
};

TEST_F(OneWayTest, ABallJumpsUpThroughAndThenStandsOnTheTop) {
    MakePlatform();
    GameObject* ball = Probe("ball", {0, 1});
    Rigidbody2D* rb = Body(ball);
    Circle(ball, 0.45f);
    rb->SetVelocity({0, 9});
    float highest = 0;
    for (int i = 0; i < 60; ++i) {
        Step();
        highest = std::max(highest, ball->transform().position().y);
    }
    EXPECT_GT(highest, 4.5f) << "the plank did not stop the ball on its way up";
    Step(100);
    EXPECT_NEAR(ball->transform().position().y, 3.45f, 0.03f) << "the ball rests on the top after falling back";
    EXPECT_NEAR(rb->velocity().y, 0.f, 0.05f);
    EXPECT_EQ(Journal(), (Lines{"plank enter collision ball", "ball enter collision plank"}))
        << "passing up through reports nothing; landing reports once";
    EXPECT_NE(Physics2D::OverlapCircle({0, 3.f}, 0.1f), nullptr) << "a foot check on the top finds it";
    // The circle reaches from 2.8 to 3.0, within the plank's span of 2.75 to 3, yet must find
    // nothing.
    EXPECT_EQ(Physics2D::OverlapCircle({0, 2.9f}, 0.1f), nullptr) << "a foot check inside it does not";
}

TEST_F(OneWayTest, ABallFromTheSidePassesThroughButAFallingOneLands) {
    MakePlatform();
    GameObject* side = Probe("side", {-4, 2.8f});
    Rigidbody2D* rb = Body(side, BodyType2D::Dynamic, 0);
    Circle(side, 0.3f);
    rb->SetVelocity({5, 0});
    GameObject* drop = Probe("drop", {1, 6});
    Body(drop);
    Circle(drop, 0.3f);
    // At 5 units per second for 80 steps of 0.02 s the side ball covers 8 units, from -4 to about
    // 4 if nothing stops it.
    Step(80);
    EXPECT_GT(side->transform().position().x, 3.f) << "the plank blocked a ball coming from the side";
    EXPECT_NEAR(drop->transform().position().y, 3.3f, 0.03f) << "a ball dropped from above lands on the plank";
}

TEST_F(OneWayTest, AnOrdinaryBoxStillBlocksFromBelow) {
    GameObject* p = Probe("slab", {0, 2.875f});
    Box(p, {4, 0.25f});
    GameObject* ball = Probe("ball", {0, 1});
    Rigidbody2D* rb = Body(ball);
    Circle(ball, 0.45f);
    rb->SetVelocity({0, 9});
    float highest = 0;
    for (int i = 0; i < 60; ++i) {
        Step();
        highest = std::max(highest, ball->transform().position().y);
    }
    // The slab's underside is at 2.875 - 0.125 = 2.75, so the ball's centre stays below this limit
    // only if the slab stops it.
    EXPECT_LT(highest, 2.76f);
}

}  // namespace
}  // namespace fh::test
