// The step brings up to date only what changed since the last one: these are the ways a change can arrive,
// each long after the objects settled, when nothing else is being synced.
#include <gtest/gtest.h>

#include <functional>

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include "tests/platform/physics/physics_fixture.h"

namespace fh::test {
namespace {

using Lines = std::vector<std::string>;

// A parent's move reaches a collider below a plain middle object, however often the parent moves between steps
// and whether or not anyone read the collider's pose in between.
TEST_F(PhysicsTest, ColliderBelowAPlainMiddleObjectFollowsEveryMoveOfTheTop) {
    GameObject* top = Make("top", {0, 0});
    GameObject* middle = Make("middle", {1, 0}, top);
    GameObject* saw = Make("saw", {2, 0}, middle);
    CircleCollider2D* c = Circle(saw, 0.2f);
    Step(10);
    ASSERT_TRUE(c->OverlapPoint({2, 0}));

    top->transform().SetPosition({0, 3});
    top->transform().SetPosition({0, 6});  // twice before a step, the collider's pose never read
    Step();
    EXPECT_TRUE(c->OverlapPoint({2, 6}));

    top->transform().SetPosition({0, -4});
    (void)saw->transform().position();  // read between the move and the step
    top->transform().SetRotation(Quat::Euler(0, 0, 90));
    Step();
    EXPECT_TRUE(c->OverlapPoint({0, -2})) << "turning the top swings the saw round";

    // Moved while switched off, then switched on: the fixture is built where the object is now.
    saw->SetActive(false);
    Step();
    top->transform().SetPosition({10, 0});
    Step(3);
    saw->SetActive(true);
    Step();
    EXPECT_TRUE(c->OverlapPoint({10, 2}));
    top->transform().SetPosition({20, 0});
    Step();
    EXPECT_TRUE(c->OverlapPoint({20, 2})) << "a move after switching on again still reaches it";

    // Re-parented under an object that then moves.
    GameObject* cart = Make("cart", {30, 0});
    saw->SetParent(cart);
    Step();
    EXPECT_TRUE(c->OverlapPoint({20, 2}));
    cart->transform().SetPosition({40, 0});
    Step();
    EXPECT_TRUE(c->OverlapPoint({30, 2}));
}

struct FieldEdit {
    const char* name;
    std::function<void(BoxCollider2D*)> edit;
    std::function<bool(const BoxCollider2D*)> reached;  // the fixture shows the edit
};

class LateColliderEdit : public PhysicsTest, public ::testing::WithParamInterface<FieldEdit> {};

// A settled tile edited by code a long while after it was built: the edit reaches the fixture at the next step.
TEST_P(LateColliderEdit, ReachesTheFixtureAtTheNextStep) {
    const FieldEdit& fe = GetParam();
    GameObject* tile = Make("tile", {0, 0});
    BoxCollider2D* box = Box(tile, {1, 1});
    Step(20);
    ASSERT_FALSE(fe.reached(box));
    fe.edit(box);
    Step();
    EXPECT_TRUE(fe.reached(box));
}

INSTANTIATE_TEST_SUITE_P(
    Fields, LateColliderEdit,
    ::testing::Values(
        FieldEdit{"Trigger", [](BoxCollider2D* b) { b->isTrigger = true; },
                  [](const BoxCollider2D* b) { return b->fixture()->IsSensor(); }},
        FieldEdit{"Size", [](BoxCollider2D* b) { b->size = {4, 1}; },
                  [](const BoxCollider2D* b) { return b->OverlapPoint({1.8f, 0}); }},
        FieldEdit{"Offset", [](BoxCollider2D* b) { b->offset = {3, 0}; },
                  [](const BoxCollider2D* b) { return b->OverlapPoint({3, 0}) && !b->OverlapPoint({0, 0}); }},
        FieldEdit{"Friction", [](BoxCollider2D* b) { b->friction = 0.9f; },
                  [](const BoxCollider2D* b) { return b->fixture()->GetFriction() == 0.9f; }},
        FieldEdit{"Bounciness", [](BoxCollider2D* b) { b->bounciness = 0.5f; },
                  [](const BoxCollider2D* b) { return b->fixture()->GetRestitution() == 0.5f; }},
        FieldEdit{"Layer", [](BoxCollider2D* b) { b->gameObject()->SetLayer(5); },
                  [](const BoxCollider2D* b) { return b->physicsLayer() == 5; }}),
    [](const auto& info) { return std::string(info.param.name); });

// A layer change after the fact takes the collider out of contacts its new layer does not make.
TEST_F(PhysicsTest, LayerChangedLongAfterTheStartEndsTheContactItsMatrixForbids) {
    world->SetLayerCollision(3, 4, false);
    GameObject* ground = Probe("ground", {0, 0});
    Box(ground, {10, 1});
    GameObject* crate = Probe("crate", {0, 0.99f});
    Body(crate);
    Box(crate, {1, 1});
    Step(20);
    ASSERT_EQ(Journal(), (Lines{"ground enter collision crate", "crate enter collision ground"}));
    Journal().clear();
    ground->SetLayer(3);
    crate->SetLayer(4);
    Step(2);
    EXPECT_EQ(Journal(), (Lines{"ground exit collision crate", "crate exit collision ground"}));
}

// Body fields written directly, long after the start, count from the next step; a body made kinematic so
// meets a body-less trigger, and one made dynamic again stops being searched for such overlaps.
TEST_F(PhysicsTest, BodyFieldsWrittenLateTakeEffectAtTheNextStep) {
    GameObject* ball = Probe("ball", {0, 0});
    Rigidbody2D* rb = Body(ball);
    Circle(ball, 0.2f);
    GameObject* zone = Probe("zone", {0, -3});
    Box(zone, {4, 0.5f}, true);
    Step(5);
    rb->gravityScale = 0;
    rb->SetVelocity({0, 0});
    Step(5);
    EXPECT_EQ(rb->velocity().y, 0.f) << "gravity scale 0 did not reach the body";

    rb->bodyType = 1;  // kinematic
    Step();
    EXPECT_EQ(rb->body()->GetType(), b2_kinematicBody);
    Journal().clear();
    rb->SetVelocity({0, -20});
    Step(8);
    EXPECT_EQ(Journal(), (Lines{"ball enter trigger zone", "zone enter trigger ball"}))
        << "a kinematic body meets a static trigger through the bridge's own search";

    Journal().clear();
    rb->bodyType = 0;
    rb->gravityScale = 1;
    rb->SetVelocity({0, 0});
    ball->transform().SetPosition({0, 10});
    Step(3);
    EXPECT_EQ(rb->body()->GetType(), b2_dynamicBody);
    EXPECT_EQ(Journal(), (Lines{"ball exit trigger zone", "zone exit trigger ball"}));
    EXPECT_LT(rb->velocity().y, 0.f) << "gravity is back";
}

// Objects moved and then destroyed before the step leave nothing behind for the step to visit.
TEST_F(PhysicsTest, MovedThenDestroyedBeforeTheStepIsForgotten) {
    GameObject* keep = Make("keep", {0, 0});
    CircleCollider2D* kept = Circle(keep, 0.3f);
    for (int i = 0; i < 3; ++i) {
        GameObject* gone = Make("gone", {5, 0});
        Body(gone, BodyType2D::Kinematic);
        Circle(gone, 0.3f);
        GameObject* child = Make("child", {1, 0}, gone);
        Box(child, {0.5f, 0.5f});
        Step();
        gone->transform().SetPosition({6, 1});
        keep->transform().SetPosition({static_cast<float>(i), 2});
        engine->DestroyImmediate(gone);
        Step();
        EXPECT_TRUE(kept->OverlapPoint({static_cast<float>(i), 2}));
    }
}

// A walker keeps its turn from step to step; when it does turn (about the screen axis, or the half turn about
// y that mirrors its collider), the body and the collider's shape take the new pose at the next step.
TEST_F(PhysicsTest, WalkersThatTurnTakeTheNewPoseAtTheNextStep) {
    GameObject* walker = Make("walker", {0, 0});
    Rigidbody2D* rb = Body(walker, BodyType2D::Kinematic);
    Box(walker, {1, 0.5f}, false, {0.5f, 0});
    GameObject* crate = Make("crate", {10, 0});  // no body of its own: a static body follows it
    BoxCollider2D* crateBox = Box(crate, {1, 0.5f}, false, {0.5f, 0});
    // Turns applied on top of the current rotation before each walk: none, the mirror, a quarter turn while
    // mirrored, and back.
    const Quat turns[] = {Quat::Identity(),      Quat::Euler(0, 180, 0), Quat::Identity(), Quat::Euler(0, 0, 90),
                          Quat::Identity(),      Quat::Euler(0, 0, -90), Quat::Euler(0, 180, 0), Quat::Identity()};
    float x = 0;
    for (const Quat& turn : turns) {
        x += 0.25f;
        for (GameObject* o : {walker, crate}) {
            Transform& t = o->transform();
            t.SetRotation(t.rotation() * turn);
            t.SetPosition({o == walker ? x : 10 + x, 0, 0});
        }
        Step();
        for (GameObject* o : {walker, crate}) {
            const Transform& t = o->transform();
            const BodyPose want = PoseOf(t.position(), t.rotation(), {1, 1, 1});
            const b2Body* body = o == walker ? rb->body() : crateBox->fixture()->GetBody();
            EXPECT_EQ(body->GetPosition().x, want.position.x) << o->name();
            EXPECT_EQ(body->GetAngle(), want.angle) << o->name() << " at x " << x;
        }
        // The box's centre is half a unit ahead of the object along its own x axis (behind it when mirrored).
        const Vec3 p = crate->transform().position();
        const Vec3 ahead = crate->transform().rotation() * Vec3{0.5f, 0, 0};
        EXPECT_TRUE(crateBox->OverlapPoint({p.x + ahead.x, p.y + ahead.y})) << "x " << x;
        EXPECT_FALSE(crateBox->OverlapPoint({p.x - ahead.x, p.y - ahead.y})) << "x " << x;
    }
}

}  // namespace
}  // namespace fh::test
