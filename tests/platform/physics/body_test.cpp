/*
 * Checks how a Rigidbody2D moves when Box2D advances the world in fixed steps of 0.02 seconds. A
 * test builds objects with the fixture's helpers, changes the body, its fields or its transform,
 * steps the world, and compares the result with arithmetic done by hand. Changes flow both ways: a
 * step writes the simulated pose to the transform, and a transform moved by code between steps
 * becomes the body's new starting point. The last test reads Box2D's own profile instead of the
 * motion.
 */
#include <gtest/gtest.h>

#include <box2d/b2_world.h>

#include <cmath>

#include "platform/core/log.h"
#include "tests/platform/physics/physics_fixture.h"

namespace fh::test {
namespace {

struct FallCase {
    Vec2 gravity;
    float gravityScale;
};

class FreeFall : public PhysicsTest, public ::testing::WithParamInterface<FallCase> {};

TEST_P(FreeFall, MatchesSemiImplicitEulerStepByStep) {
    const FallCase fc = GetParam();
    world->SetGravity(fc.gravity);
    GameObject* o = Make("ball", {0, 100});
    Rigidbody2D* rb = Body(o, BodyType2D::Dynamic, fc.gravityScale);
    Circle(o);
    // Box2D integrates velocity first, then position with the new velocity: v += g*dt; y += v*dt.
    const float dt = 0.02f;
    // With gravity -9.81 and scale 1, the first step gives v.y = -0.1962 and y = 100 - 0.003924 =
    // 99.996076. Moving with the old velocity would leave y at 100.
    Vec2 v{}, p{0, 100};
    for (int i = 0; i < 50; ++i) {
        Step();
        v += fc.gravity * (fc.gravityScale * dt);
        p += v * dt;
        // Compared after each step, so a drift is reported at the step where it begins and not
        // only at the end.
        ASSERT_NEAR(rb->velocity().x, v.x, 1e-4f) << "step " << i + 1;
        ASSERT_NEAR(rb->velocity().y, v.y, 1e-4f) << "step " << i + 1;
        ASSERT_NEAR(o->transform().position().x, p.x, 1e-4f) << "step " << i + 1;
        ASSERT_NEAR(o->transform().position().y, p.y, 1e-4f) << "step " << i + 1;
    }
    // One call of Step must be one step of the world, or the arithmetic above would use the wrong
    // time.
    EXPECT_EQ(world->stepCount(), 50);
}

// Scale 0 must leave the ball at rest, and the case with gravity along x shows that both axes are
// integrated.
INSTANTIATE_TEST_SUITE_P(GravityAndScale, FreeFall,
                         ::testing::Values(FallCase{{0, -9.81f}, 1}, FallCase{{0, -9.81f}, 3}, FallCase{{0, -20}, 0.5f},
                                           FallCase{{0, -9.81f}, 0}, FallCase{{2, -9.81f}, 1}));

struct ForceCase {
    Vec2 force;
    float mass;
    float gravityScale;
};

class OneStepForce : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(OneStepForce, ChangesVelocityByForceTimesStepOverMassOnce) {
    const ForceCase fc = GetParam();
    GameObject* o = Make("hero", {0, 0});
    Rigidbody2D* rb = Body(o, BodyType2D::Dynamic, fc.gravityScale);
    rb->SetMass(fc.mass);
    Circle(o, 0.5f);  // density would give another mass: the authored one must win
    Step();
    const Vec2 before = rb->velocity();
    rb->AddForce(fc.force);  // outside the step: it acts during the next one
    EXPECT_EQ(rb->velocity(), before) << "a force is not an impulse";
    Step();
    // The velocity gravity adds in one step, to be told apart from the force: -0.1962 at scale 1
    // and -0.5886 at scale 3.
    const float g = -9.81f * fc.gravityScale * 0.02f;
    EXPECT_NEAR(rb->velocity().x, before.x + fc.force.x * 0.02f / fc.mass, 1e-5f);
    EXPECT_NEAR(rb->velocity().y, before.y + fc.force.y * 0.02f / fc.mass + g, 1e-5f);
    const Vec2 after = rb->velocity();
    Step();
    EXPECT_NEAR(rb->velocity().x, after.x, 1e-6f) << "the force lasted longer than one step";
    EXPECT_NEAR(rb->velocity().y, after.y + g, 1e-5f) << "the force lasted longer than one step";
}

INSTANTIATE_TEST_SUITE_P(ForcesAndMasses, OneStepForce,
                         ::testing::Values(ForceCase{{0, 400}, 1, 0}, ForceCase{{350, 50}, 2.5f, 0},
                                           ForceCase{{-80, 150}, 4, 1}, ForceCase{{0, 800}, 1, 3}));

TEST_F(PhysicsTest, SetVelocityTakesEffectAtOnceAndMovesTheBodyThatStep) {
    GameObject* o = Make("hero", {1, 2});
    Rigidbody2D* rb = Body(o, BodyType2D::Dynamic, 0);
    Circle(o);
    // Unlike a force, a set velocity can be read back before any step. The next step then moves
    // the body by 0.06 and -0.08, to (1.06, 1.92).
    rb->SetVelocity({3, -4});
    EXPECT_EQ(rb->velocity(), (Vec2{3, -4}));
    Step();
    EXPECT_NEAR(o->transform().position().x, 1 + 3 * 0.02f, 1e-6f);
    EXPECT_NEAR(o->transform().position().y, 2 - 4 * 0.02f, 1e-6f);
}

TEST_F(PhysicsTest, KinematicSwitchStopsGravityAndForcesThenDynamicRestoresThemWithTheAuthoredMass) {
    GameObject* o = Make("hero", {0, 0});
    Rigidbody2D* rb = Body(o);
    rb->SetMass(2);
    Box(o);
    Step(5);
    rb->SetKinematic(true);
    EXPECT_TRUE(rb->isKinematic());
    const Vec2 v = rb->velocity();
    // This force must be dropped, not saved up. If it came back after the switch to dynamic, it
    // would add 1000 * 0.02 / 2 = 10 to the velocity checked at the end.
    rb->AddForce({0, 1000});
    Step(5);
    EXPECT_EQ(rb->velocity(), v) << "a kinematic body keeps its velocity: no gravity, no force";

    rb->SetKinematic(false);
    // The kinematic body still has its falling speed, so it is cleared to make the next step easy
    // to compute.
    rb->SetVelocity({});
    rb->AddForce({0, 100});
    Step();
    // Expected is 1 - 0.1962 = 0.8038. With a mass of 1 in place of the authored 2 it would be
    // 1.8038.
    EXPECT_NEAR(rb->velocity().y, 100 * 0.02f / 2 - 9.81f * 0.02f, 1e-5f) << "mass lost in the switch";
}

TEST_F(PhysicsTest, SpeedIsCappedAtTwoUnitsPerStep) {
    GameObject* o = Make("bolt", {0, 0});
    Rigidbody2D* rb = Body(o, BodyType2D::Dynamic, 0);
    Circle(o, 0.1f);
    // 500 units a second asks for 10 units in a step, but Box2D limits the movement of a body to
    // 2.
    rb->SetVelocity({500, 0});
    Step();
    EXPECT_NEAR(o->transform().position().x, 2.f, 1e-5f);
}

TEST_F(PhysicsTest, CodeMovingABodyOrItsParentTeleportsItAndKeepsItsVelocity) {
    GameObject* platform = Make("platform", {0, 0});
    GameObject* hero = Make("hero", {0, 1}, platform);
    Rigidbody2D* rb = Body(hero, BodyType2D::Dynamic, 0);
    Circle(hero);
    rb->SetVelocity({1, 0});
    Step();
    EXPECT_NEAR(hero->transform().position().x, 0.02f, 1e-6f);

    // The step starts from the new place and still applies the velocity of 1, so x becomes 5 +
    // 0.02.
    hero->transform().SetPosition({5, 1});
    Step();
    EXPECT_NEAR(rb->position().x, 5.02f, 1e-5f);
    EXPECT_NEAR(hero->transform().position().x, 5.02f, 1e-5f);

    // Riding: the parent moves and carries the body with it.
    platform->transform().Translate({0, 3});
    Step();
    // The body's height of 1 rises by the parent's 3, while x goes on by another 0.02.
    EXPECT_NEAR(rb->position().y, 4.f, 1e-5f);
    EXPECT_NEAR(rb->position().x, 5.04f, 1e-5f);
    EXPECT_EQ(rb->velocity(), (Vec2{1, 0}));
}

TEST_F(PhysicsTest, FrozenBodyKeepsItsTurnBitExactWhileTheSimulationMovesIt) {
    GameObject* ground = Make("ground", {0, -1});
    Box(ground, {20, 1});
    GameObject* o = Make("enemy", {0, 1});
    for (int i = 0; i < 3; ++i) o->transform().Rotate(0, 180, 0);  // y is exactly -1 after three turns
    // Three half turns give y = -1 where a single one gives 1, although both look the same. A turn
    // rebuilt from an angle could lose that sign, so the comparison is exact.
    ASSERT_EQ(o->transform().rotation().y, -1.f);
    Rigidbody2D* rb = Body(o);
    rb->freezeRotation = true;
    Box(o, {1, 1}, false, {0.3f, 0});  // off-centre, so a free body would topple
    rb->SetVelocity({2, 0});
    Step(60);
    EXPECT_EQ(o->transform().rotation().y, -1.f);
    EXPECT_EQ(o->transform().forward().z, -1.f);
    // The box falls one unit onto the ground, and friction may slow it, so only a lower limit is
    // checked; at full speed it would go 2.4 units.
    EXPECT_GT(o->transform().position().x, 0.5f);
}

TEST_F(PhysicsTest, SpinningTurnedBodyKeepsItsHalfTurnAndFollowsTheBodyAngle) {
    GameObject* o = Make("wheel", {0, 0});
    o->transform().SetRotation(Quat::Euler(0, 180, 0));
    Rigidbody2D* rb = Body(o, BodyType2D::Dynamic, 0);
    // Damping would leave the angle short of 90 * 0.02 * 25 = 45 degrees.
    rb->angularDrag = 0;
    Circle(o);
    rb->SetAngularVelocity(90);
    Step(25);  // half a second: a quarter turn on screen
    const Quat q = o->transform().rotation();
    EXPECT_NEAR(q.ScreenAngle(), 45.f, 0.05f);
    EXPECT_NEAR(rb->rotation(), 45.f, 0.05f);
    // Spinning about the screen axis does not change the z of forward, so it stays at the -1 the
    // turn about y gave it.
    EXPECT_NEAR(o->transform().forward().z, -1.f, 1e-5f) << "the half turn about y was lost";
}

TEST_F(PhysicsTest, MovePositionReachesTheTargetInOneStepAndKeepsTheVelocity) {
    GameObject* o = Make("lift", {0, 0});
    Rigidbody2D* rb = Body(o, BodyType2D::Kinematic);
    Box(o, {2, 0.5f});
    rb->SetVelocity({0.5f, 0});
    // The target is about 1.8 units away. The stored velocity must not be added to the move, which
    // would end at x = 1.01, and must still be there afterwards.
    rb->MovePosition({1, 1.5f});  // within the 2 units a step allows
    Step();
    EXPECT_NEAR(o->transform().position().x, 1.f, 1e-5f);
    EXPECT_NEAR(o->transform().position().y, 1.5f, 1e-5f);
    EXPECT_EQ(rb->velocity(), (Vec2{0.5f, 0}));
}

TEST_F(PhysicsTest, InactiveBodyStandsStillAndStartsWhereItWasPlaced) {
    GameObject* o = Make("bullet", {0, 0});
    Rigidbody2D* rb = Body(o, BodyType2D::Kinematic);
    Box(o, {0.2f, 0.2f}, true);
    rb->SetVelocity({10, 0});
    o->SetActive(false);
    Step(10);
    // Ten active steps would have taken the bullet to x = 2.
    EXPECT_EQ(o->transform().position().x, 0.f);
    o->transform().SetPosition({-3, 4});
    o->SetActive(true);
    Step();
    // The velocity set before the object was switched off is still in force, and the first step
    // starts from the new place.
    EXPECT_NEAR(o->transform().position().x, -3 + 10 * 0.02f, 1e-5f);
    EXPECT_NEAR(o->transform().position().y, 4.f, 1e-6f);
}

TEST_F(PhysicsTest, BodyAddedToABodylessColliderCarriesItAndRemovingItLeavesItStatic) {
    GameObject* o = Make("enemy", {0, 5});
    BoxCollider2D* box = Box(o, {1, 1});
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    Step(5);
    EXPECT_EQ(o->transform().position().y, 5.f);

    Rigidbody2D* rb = o->AddComponent<Rigidbody2D>();  // a dying enemy gets a body of its own
    // The collider names its new body at once, before any step.
    EXPECT_EQ(box->attachedRigidbody(), rb);
    rb->SetGravityScale(3);
    Step(10);
    const float y = o->transform().position().y;
    // At gravity scale 3, ten steps drop it by about 0.65, to roughly 4.35.
    EXPECT_LT(y, 4.5f);
    EXPECT_TRUE(box->OverlapPoint({0, y})) << "the fixture did not move with the body";

    engine->Destroy(rb);
    Step(5);
    EXPECT_EQ(o->transform().position().y, y);
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    EXPECT_TRUE(box->OverlapPoint({0, y})) << "the collider was lost with its body";
    // Without a body the collider follows its transform again, as it did before it had one.
    o->transform().SetPosition({7, 0});
    Step();
    EXPECT_TRUE(box->OverlapPoint({7, 0}));
}

// A switched-off collider has no fixture to be carried by a body, yet still names the body its object gains.
TEST_F(PhysicsTest, SwitchedOffColliderNamesTheBodyItsObjectGainsLater) {
    GameObject* o = Make("crate", {0, 0});
    BoxCollider2D* box = Box(o, {1, 1});
    box->SetEnabled(false);
    Step();
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    EXPECT_EQ(box->attachedRigidbody(), nullptr) << "asked again, still none";
    Rigidbody2D* rb = o->AddComponent<Rigidbody2D>();
    // The empty answers given before must not be remembered once the object has a body.
    EXPECT_EQ(box->attachedRigidbody(), rb);
    engine->Destroy(rb);
    Step();
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
}

TEST_F(PhysicsTest, BadBodyFieldsAreReportedByObjectAndFieldAndFallBack) {
    GameObject* o = Make("Hero", {0, 0});
    auto* rb = o->AddComponent<Rigidbody2D>();
    rb->bodyType = 7;
    rb->mass = -2;
    Circle(o);
    // Without gravity the velocity comes from the force alone: 10 * 0.02 / 1 = 0.2. The bad mass
    // used as it stands would give -0.1.
    rb->SetGravityScale(0);
    rb->AddForce({0, 10});
    Step();
    EXPECT_EQ(rb->type(), BodyType2D::Dynamic);
    EXPECT_NEAR(rb->velocity().y, 10 * 0.02f, 1e-6f) << "a bad mass falls back to 1";
    EXPECT_TRUE(Debug::Contains(
        "Rigidbody2D on 'Hero': field 'bodyType' is 7; expected 0 (dynamic), 1 (kinematic) or 2 (static). Using dynamic."));
    EXPECT_TRUE(Debug::Contains("Rigidbody2D on 'Hero': field 'mass' is -2.000000; it must be above 0. Using 1."));
}

}  // namespace
}  // namespace fh::test

namespace fh::test {
namespace {

// Box2D's own timers read the clock for every island only to fill a profile nothing reads; the game's step
// skips them. A world of two hundred falling balls takes well over a microsecond to step, so a real timer
// would show in the profile.
TEST_F(PhysicsTest, AStepSpendsNoTimeReadingTheClock) {
    for (int i = 0; i < 200; ++i) {
        // Twenty balls to a row, ten rows, two units apart. The row relies on integer division
        // before the cast: ball 45 goes to column 5, row 2, at (10, 4).
        GameObject* o = Make("ball", {static_cast<float>(i % 20) * 2.f, static_cast<float>(i / 20) * 2.f});
        Body(o, BodyType2D::Dynamic, 1);
        Circle(o);
    }
    Step(5);
    const b2Profile& profile = world->box2d().GetProfile();
    // Exactly zero, since even a very short measured time would be above it.
    EXPECT_EQ(profile.step, 0.f);
    EXPECT_EQ(profile.solve, 0.f);
}

}  // namespace
}  // namespace fh::test
