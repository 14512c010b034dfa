/*
 * Checks that colliders have the shape and place their fields and transforms call for, and that
 * bad or missing data is reported and replaced. A test builds objects through the physics fixture,
 * changes scale, rotation, parent or fields, and steps the world so that the fixtures catch up. It
 * then compares the computed bounds with what Box2D finds at a point, because the two can
 * disagree. Later tests create components by registered name and set their fields as scene data
 * would, and the last one runs with no physics world.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <box2d/b2_fixture.h>

#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/physics/physics_settings.h"
#include "tests/platform/physics/physics_fixture.h"

namespace fh::test {
namespace {

struct PlacementCase {
    const char* name;
    int halfTurns;      // turns about y, each rotation x Euler(0, 180, 0)
    float screenAngle;  // then a rotation about the screen axis, degrees
    Vec2 scale;
    Vec2 parentScale;
    Vec2 boxCenter;     // where the offset (0.5, 0.25) lands
    Vec2 boxSize;       // of a 0.4 x 0.2 box
};

// Place poses an object and its parent, and ExpectBoxAt checks the outcome. Both objects stand at
// the origin, so the box centre depends only on the offset and on the turns and scales applied to
// it.
class ColliderPlacement : public PhysicsTest, public ::testing::WithParamInterface<PlacementCase> {
protected:
    void Place(GameObject* parent, GameObject* o, const PlacementCase& pc) {
        parent->transform().SetLocalScale({pc.parentScale.x, pc.parentScale.y, 1});
        Quat q;
        // Multiplied one by one, because repeated turns give quaternions that differ in sign from
        // the short form: three turns end at y = -1 and one turn at y = 1, though both mirror the
        // box alike.
        for (int i = 0; i < pc.halfTurns; ++i) q = q * Quat::Euler(0, 180, 0);
        q = q * Quat::Euler(0, 0, pc.screenAngle);
        o->transform().SetLocalRotation(q);
        o->transform().SetLocalScale({pc.scale.x, pc.scale.y, 1});
    }
    void ExpectBoxAt(const BoxCollider2D* box, const PlacementCase& pc, const char* when) {
        const Bounds2D b = box->bounds();
        EXPECT_NEAR(b.center().x, pc.boxCenter.x, 1e-5f) << when;
        EXPECT_NEAR(b.center().y, pc.boxCenter.y, 1e-5f) << when;
        EXPECT_NEAR(b.size().x, pc.boxSize.x, 1e-5f) << when;
        EXPECT_NEAR(b.size().y, pc.boxSize.y, 1e-5f) << when;
        // The fixture itself, not only the arithmetic: Box2D finds the shape where the bounds say.
        EXPECT_TRUE(box->OverlapPoint(pc.boxCenter)) << when;
        // This query asks the whole world, so no other collider may cover the point when it runs.
        EXPECT_EQ(Physics2D::OverlapPoint(pc.boxCenter), box) << when;
        // Where turns and mirrors cancel out, the box really is at the unmirrored place, so the
        // check is skipped. In the other cases the centre is at least 0.5 away and the box reaches
        // at most 0.4 to the side, so nothing may be left behind there.
        if (std::fabs(pc.boxCenter.x - 0.5f) > 0.3f) {
            EXPECT_FALSE(box->OverlapPoint({0.5f, 0.25f})) << when;
        }
    }
};

TEST_P(ColliderPlacement, OffsetAndSizeFollowTurnsMirrorsRotationAndScale) {
    const PlacementCase pc = GetParam();
    GameObject* parent = Make("parent", {0, 0});
    GameObject* o = Make("enemy", {0, 0}, parent);
    Place(parent, o, pc);
    BoxCollider2D* box = Box(o, {0.4f, 0.2f}, false, {0.5f, 0.25f});
    ExpectBoxAt(box, pc, "built that way");

    // The same change made at run time reshapes the fixture at the next step.
    GameObject* parent2 = Make("parent2", {0, 0});
    GameObject* o2 = Make("enemy2", {0, 0}, parent2);
    BoxCollider2D* box2 = Box(o2, {0.4f, 0.2f}, false, {0.5f, 0.25f});
    // The first box would lie in the same place as the second, and the world query could return it
    // instead.
    o->SetActive(false);
    // Lets the second box exist in its plain form for a step, so that Place then changes a fixture
    // already in use.
    Step();
    Place(parent2, o2, pc);
    Step();
    ExpectBoxAt(box2, pc, "changed at run time");
}

// The expected values follow from the offset (0.5, 0.25) and the size 0.4 x 0.2. A quarter turn
// sends (x, y) to (-y, x), giving (-0.25, 0.5), and swaps the sides. Scale (2, 3) gives (1, 0.75)
// and 0.8 x 0.6. A parent scaled by -2 in x gives (-1, 0.25), with a size that stays positive at
// 0.8 x 0.2.
INSTANTIATE_TEST_SUITE_P(
    Placements, ColliderPlacement,
    ::testing::Values(PlacementCase{"Plain", 0, 0, {1, 1}, {1, 1}, {0.5f, 0.25f}, {0.4f, 0.2f}},
                      PlacementCase{"MirroredByScale", 0, 0, {-1, 1}, {1, 1}, {-0.5f, 0.25f}, {0.4f, 0.2f}},
                      PlacementCase{"OneTurn", 1, 0, {1, 1}, {1, 1}, {-0.5f, 0.25f}, {0.4f, 0.2f}},
                      PlacementCase{"TwoTurns", 2, 0, {1, 1}, {1, 1}, {0.5f, 0.25f}, {0.4f, 0.2f}},
                      PlacementCase{"ThreeTurns", 3, 0, {1, 1}, {1, 1}, {-0.5f, 0.25f}, {0.4f, 0.2f}},
                      PlacementCase{"TurnedAndMirrored", 1, 0, {-1, 1}, {1, 1}, {0.5f, 0.25f}, {0.4f, 0.2f}},
                      PlacementCase{"QuarterTurnOnScreen", 0, 90, {1, 1}, {1, 1}, {-0.25f, 0.5f}, {0.2f, 0.4f}},
                      PlacementCase{"Scaled", 0, 0, {2, 3}, {1, 1}, {1, 0.75f}, {0.8f, 0.6f}},
                      PlacementCase{"MirroredParent", 0, 0, {1, 1}, {-2, 1}, {-1, 0.25f}, {0.8f, 0.2f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, CircleRadiusScalesWithTheLargerScaleAndItsOffsetMirrors) {
    GameObject* o = Make("frog", {1, 1});
    o->transform().SetLocalScale({-2, 1.5f, 1});
    // The radius takes the larger scale without its sign: 0.25 * 2 = 0.5, so the circle is 1 wide.
    // The offset keeps the sign: 0.5 * -2 = -1, which puts the centre at x = 0. The point (2, 1)
    // is where it would be without the mirror.
    CircleCollider2D* c = Circle(o, 0.25f, false, {0.5f, 0});
    const Bounds2D b = c->bounds();
    EXPECT_NEAR(b.center().x, 0.f, 1e-5f);
    EXPECT_NEAR(b.size().x, 1.f, 1e-5f);
    EXPECT_TRUE(c->OverlapPoint({-0.45f, 1}));
    EXPECT_FALSE(c->OverlapPoint({2, 1}));
}

TEST_F(PhysicsTest, TurningOrStretchingOnTheGroundKeepsTheContacts) {
    GameObject* ground = Probe("ground", {0, 0});
    Box(ground, {10, 1});
    GameObject* enemy = Probe("enemy", {0, 1});
    Rigidbody2D* rb = Body(enemy);
    rb->freezeRotation = true;
    // The offset makes each half turn move the box from 0.1 on one side to 0.1 on the other; a
    // centred box would not need reshaping.
    Box(enemy, {1, 1}, false, {0.1f, 0});
    Step(20);
    // The landing must be over before the reshaping starts, so that entries added later can only
    // come from the changes below.
    ASSERT_EQ(Journal().size(), 2u);
    for (int i = 0; i < 5; ++i) {
        enemy->transform().Rotate(0, 180, 0);
        Step(3);
    }
    for (int i = 0; i < 10; ++i) {
        ground->transform().SetLocalScale({1.f + 0.05f * i, 1, 1});  // a stretching platform
        Step();
    }
    EXPECT_EQ(Journal().size(), 2u) << "a reshaped fixture must not end and begin its contacts again";
    // The last pass uses 1 + 0.05 * 9 = 1.45, so the ground is 14.5 wide and reaches 7.25 to each
    // side. The point at x = 7 lies outside the unstretched half width of 5.
    EXPECT_NEAR(ground->GetComponent<Collider2D>()->bounds().size().x, 10 * 1.45f, 1e-4f);
    EXPECT_TRUE(ground->GetComponent<Collider2D>()->OverlapPoint({7, 0})) << "the fixture did not stretch";
}

TEST_F(PhysicsTest, BodylessColliderFollowsItsObjectAndParentWhenCodeMovesThem) {
    GameObject* rig = Make("rig", {0, 0});
    GameObject* saw = Make("saw", {1, 0}, rig);
    CircleCollider2D* c = Circle(saw, 0.3f);
    saw->transform().SetPosition({2, 0});
    Step();
    EXPECT_TRUE(c->OverlapPoint({2, 0}));
    // The rig was at the origin, so the saw's local place is (2, 0). The quarter turn makes that
    // (0, 2), and the move adds 5.
    rig->transform().SetPosition({0, 5});
    rig->transform().SetRotation(Quat::Euler(0, 0, 90));  // the child swings round to (0, 7)
    Step();
    EXPECT_TRUE(c->OverlapPoint({0, 7}));
    EXPECT_FALSE(c->OverlapPoint({2, 0}));
}

// One kind of bad data: spoil adds a collider and then writes a bad value into it, and line is the
// whole log line expected. The value is written after AddComponent has returned, so it has to be
// noticed later than that.
struct BadField {
    const char* name;
    void (*spoil)(GameObject*);
    const char* line;
};

class BadColliderData : public PhysicsTest, public ::testing::WithParamInterface<BadField> {};

TEST_P(BadColliderData, IsReportedByClassObjectAndFieldAndTheColliderStillWorks) {
    const BadField bf = GetParam();
    GameObject* o = Make("Wall 3", {0, 0});
    bf.spoil(o);
    GameObject* ball = Make("ball", {0, 3});
    Body(ball);
    Circle(ball, 0.2f);
    // Many steps with a body falling towards the collider give the message every chance to be
    // repeated.
    Step(60);
    EXPECT_TRUE(Debug::Contains(bf.line)) << "log lines: " << Debug::Lines().size();
    int count = 0;
    // Compares whole lines, so a second message with other wording is not counted.
    for (const auto& l : Debug::Lines()) count += l.text == bf.line;
    EXPECT_EQ(count, 1) << "reported once, not every step";
    // Bad data must lead to a replacement shape, not to a collider without a fixture.
    EXPECT_NE(o->GetComponent<Collider2D>()->fixture(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, BadColliderData,
    ::testing::Values(
        BadField{"ZeroSize", [](GameObject* o) { o->AddComponent<BoxCollider2D>()->size = {0, 1}; },
                 "BoxCollider2D on 'Wall 3': field 'size' is (0.000000, 1.000000); both sides must be above 0. Using the smallest box."},
        BadField{"NegativeRadius", [](GameObject* o) { o->AddComponent<CircleCollider2D>()->radius = -1; },
                 "CircleCollider2D on 'Wall 3': field 'radius' is -1.000000; it must be above 0. Using the smallest circle."},
        BadField{"NegativeFriction", [](GameObject* o) { o->AddComponent<BoxCollider2D>()->friction = -0.5f; },
                 "BoxCollider2D on 'Wall 3': field 'friction' is -0.500000; it must be 0 or more. Using 0."},
        BadField{"OffsetNotANumber",
                 [](GameObject* o) { o->AddComponent<BoxCollider2D>()->offset = {std::numeric_limits<float>::quiet_NaN(), 0}; },
                 "BoxCollider2D on 'Wall 3': field 'offset' is not a finite point. Using (0, 0)."}),
    [](const auto& info) { return std::string(info.param.name); });

// Sets an authored field the way a scene loader does: by name, through the class's field list.
template <class T>
void SetField(Component* c, const char* field, const T& value) {
    // The slot is an untyped pointer, so T has to be exactly the type of the field: an int for
    // bodyType, a Vec2 for size. A wrong T would compile and write the wrong bytes.
    for (const FieldInfo& f : c->Fields())
        if (std::string(f.name) == field) {
            *static_cast<T*>(f.slot(c)) = value;
            return;
        }
    // Reached only when no name matched. FAIL needs a function that returns void and leaves only
    // this one, so the calling test carries on.
    FAIL() << c->ClassName() << " has no field " << field;
}

TEST_F(PhysicsTest, SceneDataBuildsBodiesCollidersAndWorldSettingsByName) {
    GameObject* settingsObj = Make("Physics");
    auto settings = ComponentRegistry::Create("Physics2DSettings");
    ASSERT_NE(settings, nullptr);
    SetField(settings.get(), "gravity", Vec2{0, -20});
    // Eleven rows cover layers 0 to 10. Rows 4 and 10 each clear the bit of the other, so the two
    // sides of the pair agree.
    std::vector<LayerMask> rows(11, LayerMask::All());
    rows[10] = LayerMask{~(1u << 4)};
    rows[4] = LayerMask{~(1u << 10)};
    SetField(settings.get(), "layerCollisionMatrix", rows);
    settingsObj->AddComponent(std::move(settings));
    // The settings act as soon as the component joins an object, with no step in between.
    EXPECT_EQ(world->gravity(), (Vec2{0, -20}));
    EXPECT_TRUE(world->GetIgnoreLayerCollision(4, 10));
    EXPECT_TRUE(world->LayersCollide(4, 9));
    EXPECT_TRUE(world->LayersCollide(25, 31)) << "layers past the list collide with everything";

    GameObject* crate = Make("crate", {0, 0});
    auto rb = ComponentRegistry::Create("Rigidbody2D");
    auto box = ComponentRegistry::Create("BoxCollider2D");
    auto circle = ComponentRegistry::Create("CircleCollider2D");
    ASSERT_TRUE(rb && box && circle);
    SetField(rb.get(), "bodyType", 1);
    SetField(box.get(), "size", Vec2{2, 0.5f});
    SetField(box.get(), "isTrigger", true);
    // The fields were set before the components join the object, and the body goes on before the
    // box.
    crate->AddComponent(std::move(rb));
    auto* boxPtr = static_cast<BoxCollider2D*>(crate->AddComponent(std::move(box)));
    EXPECT_TRUE(crate->GetComponent<Rigidbody2D>()->isKinematic());
    // The fixture exists without a step and already has the trigger flag.
    EXPECT_TRUE(boxPtr->fixture()->IsSensor());
    EXPECT_NEAR(boxPtr->bounds().size().x, 2.f, 1e-6f);
}

TEST_F(PhysicsTest, OneSidedMatrixEntryIsReportedAndTheLayersDoNotCollide) {
    auto settings = std::make_unique<Physics2DSettings>();
    settings->layerCollisionMatrix.assign(32, LayerMask::All());
    settings->layerCollisionMatrix[3] = LayerMask{~(1u << 7)};
    Make("Physics")->AddComponent(std::move(settings));
    // Row 7 still allows layer 3, but the refusal in row 3 wins, whichever layer is asked about
    // first.
    EXPECT_FALSE(world->LayersCollide(7, 3));
    EXPECT_TRUE(Debug::Contains("Physics2DSettings on 'Physics': field 'layerCollisionMatrix' says layer 7 collides with "
                                "layer 3 but not the other way round; they do not collide."));
}

TEST(PhysicsWithoutWorld, CollidersAndBodiesSayWhatIsMissingAndDoNothing) {
    // There is no fixture class here to clear the log, and lines from an earlier test could
    // satisfy the checks below.
    Debug::Clear();
    Engine engine;
    GameObject* o = engine.CreateObject("Hero");
    auto* rb = o->AddComponent<Rigidbody2D>();
    auto* c = o->AddComponent<CircleCollider2D>();
    // Without a world these calls must do nothing, and the velocity set here must not be kept: it
    // reads as zero later.
    rb->AddForce({0, 10});
    rb->SetVelocity({1, 1});
    engine.RunFrames(5);
    EXPECT_EQ(rb->velocity(), (Vec2{}));
    EXPECT_FALSE(c->IsTouchingLayers());
    EXPECT_FALSE(Physics2D::Raycast({0, -1}, {0, 1}));
    EXPECT_TRUE(Debug::Contains("Rigidbody2D on 'Hero': no PhysicsWorld system in the engine; the body is not simulated."));
    EXPECT_TRUE(Debug::Contains(
        "CircleCollider2D on 'Hero': no PhysicsWorld system in the engine; the collider takes no part in physics."));
}

}  // namespace
}  // namespace fh::test
