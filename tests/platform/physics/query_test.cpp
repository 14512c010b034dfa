#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/platform/physics/physics_fixture.h"

namespace fh::test {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

// Along the x axis: a trigger zone [2.5, 3.5] and a wall [4, 6] on layer 8, a wall [9, 11] on layer 9.
class RaycastTest : public PhysicsTest {
protected:
    RaycastTest() {
        zone = Make("zone", {3, 0});
        zone->SetLayer(8);
        Box(zone, {1, 1}, true);
        wallA = Make("wallA", {5, 0});
        wallA->SetLayer(8);
        Box(wallA, {2, 2});
        wallB = Make("wallB", {10, 0});
        wallB->SetLayer(9);
        Box(wallB, {2, 2});
        // Queries ignore the collision matrix.
        for (int l = 0; l < 32; ++l) world->SetLayerCollision(8, l, false);
        Step();
    }
    GameObject *zone, *wallA, *wallB;
};

struct RayCase {
    const char* name;
    Vec2 origin, direction;
    float distance;
    LayerMask mask;
    bool hitTriggers;
    const char* expected;  // object hit, or "" for none
    float hitDistance;
    Vec2 normal;
};

class Rays : public RaycastTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(Rays, FindTheClosestColliderOnTheMask) {
    const RayCase rc = GetParam();
    Physics2D::queriesHitTriggers = rc.hitTriggers;
    const RaycastHit2D hit = Physics2D::Raycast(rc.origin, rc.direction, rc.distance, rc.mask);
    if (std::string(rc.expected).empty()) {
        EXPECT_FALSE(hit) << "hit " << (hit.collider ? hit.collider->name() : "");
        return;
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->name(), rc.expected);
    EXPECT_NEAR(hit.distance, rc.hitDistance, 1e-4f);
    EXPECT_NEAR(hit.normal.x, rc.normal.x, 1e-5f);
    EXPECT_NEAR(hit.normal.y, rc.normal.y, 1e-5f);
    const Vec2 dir = rc.direction.Normalized();
    EXPECT_NEAR(hit.point.x, rc.origin.x + dir.x * rc.hitDistance, 1e-4f);
    EXPECT_NEAR(hit.point.y, rc.origin.y + dir.y * rc.hitDistance, 1e-4f);
}

const LayerMask kAll = LayerMask::All();
INSTANTIATE_TEST_SUITE_P(
    Cases, Rays,
    ::testing::Values(RayCase{"TriggersCountByDefault", {0, 0}, {1, 0}, kInf, kAll, true, "zone", 2.5f, {-1, 0}},
                      RayCase{"TriggersSkippedWhenOff", {0, 0}, {1, 0}, kInf, kAll, false, "wallA", 4, {-1, 0}},
                      RayCase{"MaskSkipsLayers", {0, 0}, {1, 0}, kInf, LayerMask::Of(9), true, "wallB", 9, {-1, 0}},
                      RayCase{"TooShort", {0, 0}, {1, 0}, 3.9f, LayerMask::Of(8), false, "", 0, {}},
                      RayCase{"LengthIsInWorldUnits", {0, 0}, {5, 0}, 4.5f, LayerMask::Of(8), false, "wallA", 4, {-1, 0}},
                      RayCase{"StartInsideCountsAtZero", {5, 0.5f}, {0, 1}, 0.05f, kAll, true, "wallA", 0, {0, -1}},
                      RayCase{"StartInsideOffTheMask", {5, 0}, {1, 0}, kInf, LayerMask::Of(9), true, "wallB", 4, {-1, 0}},
                      RayCase{"FromTheFarSide", {20, 1}, {-1, 0}, kInf, kAll, true, "wallB", 9, {1, 0}},
                      RayCase{"NoDirection", {0, 0}, {0, 0}, kInf, kAll, true, "", 0, {}},
                      RayCase{"EmptyMask", {0, 0}, {1, 0}, kInf, LayerMask{}, true, "", 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RaycastTest, RaysSeeCollidersWhereTheLastStepLeftThem) {
    wallA->SetActive(false);
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, kInf, LayerMask::Of(8) ).collider, zone->GetComponent<Collider2D>());
    Physics2D::queriesHitTriggers = false;
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}).collider, wallB->GetComponent<Collider2D>())
        << "an inactive object is not hit";
    wallA->SetActive(true);
    wallA->transform().SetPosition({5, 10});
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}).collider, wallA->GetComponent<Collider2D>());
    Step();
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}).collider, wallB->GetComponent<Collider2D>());
}

// The quick look before a query: a box where it says no must hold nothing any ray or point query could find.
TEST_F(RaycastTest, MayFindInBoxSaysNoOnlyWhereNothingOfTheMaskReaches) {
    struct Case {
        Vec2 a, b;
        LayerMask mask;
        bool expected;
    } cases[] = {
        {{4.5f, -0.5f}, {5.5f, 0.5f}, LayerMask::Of(8), true},   // inside wallA
        {{5.5f, 0.5f}, {4.5f, -0.5f}, LayerMask::Of(8), true},   // corners either way round
        {{0, 0}, {20, 0}, LayerMask::Of(9), true},               // a flat box along the axis meets wallB
        {{3.7f, -0.2f}, {3.8f, 0.2f}, kAll, false},              // the gap between the zone and wallA
        {{9.5f, -0.5f}, {10.5f, 0.5f}, LayerMask::Of(8), false}, // wallB is off the mask
        {{4.5f, -0.5f}, {5.5f, 0.5f}, LayerMask{}, false},       // an empty mask
        {{0, 20}, {20, 30}, kAll, false},                        // high above everything
        {{kInf, 0}, {5, 0}, kAll, false},                        // not a box
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Physics2D::MayFindInBox(c.a, c.b, c.mask), c.expected) << c.a.x << "," << c.a.y << " " << c.b.x;
        if (!c.expected && std::isfinite(c.a.x)) {
            EXPECT_FALSE(Physics2D::Raycast(c.a, c.b - c.a, (c.b - c.a).Length(), c.mask)) << c.a.x;
        }
    }
    wallA->SetActive(false);
    EXPECT_FALSE(Physics2D::MayFindInBox({4.5f, -0.5f}, {5.5f, 0.5f}, LayerMask::Of(8))) << "an inactive object";
}

// A mask that few colliders carry (the hero's layer) is answered from what a scan of the scene found; every
// change to the scene that can put a collider on the mask, take one off or move one must show at once. Each
// answer is asked for before the change too, so that a kept, stale answer would show.
TEST_F(PhysicsTest, QueriesOnARareMaskFollowTheSceneAsItChanges) {
    const LayerMask heroLayer = LayerMask::Of(9);
    // A crowd on layer 11 where the rays go: the broad phase holds them, the mask does not.
    for (int i = 0; i < 40; ++i) {
        GameObject* e = Make("enemy", {static_cast<float>(i % 10), static_cast<float>(i / 10)});
        e->SetLayer(11);
        Body(e, BodyType2D::Dynamic, 0);
        Circle(e, 0.45f);
    }
    GameObject* hero = Make("hero", {3, 6});
    hero->SetLayer(9);
    Body(hero, BodyType2D::Dynamic, 0);
    CircleCollider2D* heroCollider = Circle(hero, 0.5f);
    Step();
    auto upFrom = [&](float x) { return Physics2D::Raycast({x, 0}, {0, 1}, 20, heroLayer).collider; };
    auto boxAt = [&](Vec2 p) { return Physics2D::MayFindInBox(p - Vec2{0.1f, 0.1f}, p + Vec2{0.1f, 0.1f}, heroLayer); };

    EXPECT_EQ(upFrom(3), heroCollider);
    EXPECT_EQ(upFrom(6), nullptr);
    EXPECT_TRUE(boxAt({3, 6}));
    EXPECT_FALSE(boxAt({6, 6}));

    hero->transform().SetPosition({6, 6});
    Step();
    EXPECT_EQ(upFrom(3), nullptr) << "moved away";
    EXPECT_EQ(upFrom(6), heroCollider);
    EXPECT_FALSE(boxAt({3, 6}));

    GameObject* enemy = Make("turncoat", {8, 8});
    enemy->SetLayer(11);
    CircleCollider2D* enemyCollider = Circle(enemy, 0.5f);
    EXPECT_EQ(upFrom(8), nullptr);
    enemy->SetLayer(9);
    EXPECT_EQ(upFrom(8), enemyCollider) << "an object that came onto the layer";
    EXPECT_TRUE(boxAt({8, 8}));
    enemy->SetLayer(11);
    EXPECT_EQ(upFrom(8), nullptr) << "and left it";

    GameObject* second = Make("second", {1, 9});
    second->SetLayer(9);
    EXPECT_EQ(upFrom(1), nullptr);
    CircleCollider2D* secondCollider = Circle(second, 0.5f);
    EXPECT_EQ(upFrom(1), secondCollider) << "a collider added to an object on the layer";

    hero->SetActive(false);
    EXPECT_EQ(upFrom(6), nullptr) << "inactive";
    EXPECT_FALSE(boxAt({6, 6}));
    hero->transform().SetPosition({2, 7});
    hero->SetActive(true);
    EXPECT_EQ(upFrom(2), heroCollider) << "active again where it was put, as a pooled bullet is";
    EXPECT_EQ(upFrom(6), nullptr);

    heroCollider->SetTrigger(true);
    Physics2D::queriesHitTriggers = false;
    EXPECT_EQ(upFrom(2), nullptr) << "a trigger, with triggers left out";
    Physics2D::queriesHitTriggers = true;
    EXPECT_EQ(upFrom(2), heroCollider);

    engine->Destroy(heroCollider);
    EXPECT_EQ(upFrom(2), nullptr) << "a destroyed collider";
    engine->Destroy(second);
    Step();
    EXPECT_EQ(upFrom(1), nullptr) << "a destroyed object";

    // Many on the layer: still the closest one on each ray.
    for (int i = 0; i < 30; ++i) {
        GameObject* o = Make("crowd", {10.f + static_cast<float>(i % 10), 12.f + static_cast<float>(i / 10) * 2.f});
        o->SetLayer(9);
        Circle(o, 0.4f);
    }
    for (int x = 10; x < 20; ++x) {
        const RaycastHit2D hit = Physics2D::Raycast({static_cast<float>(x), 0}, {0, 1}, 20, heroLayer);
        ASSERT_TRUE(hit) << x;
        EXPECT_NEAR(hit.point.y, 11.6f, 1e-4f) << x;
    }
    EXPECT_FALSE(boxAt({9, 12}));
}

TEST_F(PhysicsTest, OverlapCircleConfirmsTheExactShapesAndKeepsCreationOrder) {
    auto [ground, spike] = GroundAndSpike();
    GameObject* hero = FloatingHero();
    Step();
    const LayerMask ground8 = LayerMask::Of(8);
    // 0.05 clear of the box: inside its fattened broad-phase box, but not touching it.
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0.6f}, 0.05f, ground8), nullptr);
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0.6f}, 0.11f, ground8), ground->GetComponent<Collider2D>());
    EXPECT_EQ(Physics2D::OverlapCircle({0, 2}, 0.1f, ground8), nullptr) << "the hero is on another layer";
    EXPECT_EQ(Physics2D::OverlapCircle({0, 2}, 0.1f, LayerMask::Of(9)), hero->GetComponent<Collider2D>());

    const auto both = Physics2D::OverlapCircleAll({0.6f, 0}, 0.2f, ground8);
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[0]->gameObject(), ground);
    EXPECT_EQ(both[1]->gameObject(), spike);
    EXPECT_EQ(Physics2D::OverlapCircle({0.6f, 0}, 0.2f, ground8), ground->GetComponent<Collider2D>()) << "the earliest";
    EXPECT_EQ(Physics2D::OverlapCircle({0.62f, 0}, 0.1f, ground8), spike->GetComponent<Collider2D>())
        << "near the ground's broad-phase box but touching only the spike";
    Physics2D::queriesHitTriggers = false;
    EXPECT_EQ(Physics2D::OverlapCircleAll({0.6f, 0}, 0.2f, ground8).size(), 1u);
    ground->SetActive(false);
    EXPECT_EQ(Physics2D::OverlapCircle({0.6f, 0}, 0.2f, ground8), nullptr);
}

// Two foot checks asked at once: one broad-phase look over the box around both must answer for each circle
// just as a query of its own does, even where a collider near one circle is found only because of the other.
TEST_F(PhysicsTest, OverlapCirclesAnswersAsTwoSeparateChecks) {
    GroundAndSpike();
    GameObject* plank = Make("plank", {10, 2.875f});
    plank->SetLayer(8);
    Box(plank, {4, 0.25f})->oneWay = true;  // its top at y = 3
    FloatingHero();
    Step();
    const struct {
        Vec2 a, b;
        LayerMask mask;
        bool hitA, hitB;
        const char* what;
    } cases[] = {
        {{0, 0.55f}, {10, 2.9f}, LayerMask::Of(8), true, false, "on the ground; inside the one-way plank"},
        {{10, 2.9f}, {0, 0.55f}, LayerMask::Of(8), false, true, "the same, swapped"},
        {{10, 3}, {0.62f, 0}, LayerMask::Of(8), true, true, "on the plank's top; touching the spike only"},
        {{0, 0.55f}, {10, 3}, LayerMask::Of(8), true, true, "on the ground; on the plank's top"},
        {{0, 0.65f}, {0, 2}, LayerMask::Of(8), false, false, "in the ground's loose box only; the hero's layer is out"},
        {{0, 2}, {0, 0.65f}, LayerMask::Of(9), true, false, "the hero's layer asked for"},
        {{0, 0.55f}, {0, 0.55f}, LayerMask::Of(8), true, true, "one point twice"},
        {{0, 0.55f}, {0.3f, 0.55f}, LayerMask::Of(8), true, true, "two feet on one box"},
    };
    for (const auto& c : cases) {
        bool hitA = !c.hitA, hitB = !c.hitB;
        Physics2D::OverlapCircles(c.a, c.b, 0.1f, c.mask, hitA, hitB);
        EXPECT_EQ(hitA, c.hitA) << c.what;
        EXPECT_EQ(hitB, c.hitB) << c.what;
        EXPECT_EQ(hitA, Physics2D::OverlapCircle(c.a, 0.1f, c.mask) != nullptr) << c.what;
        EXPECT_EQ(hitB, Physics2D::OverlapCircle(c.b, 0.1f, c.mask) != nullptr) << c.what;
    }
}

TEST_F(PhysicsTest, IsTouchingLayersReadsTheContactsOfTheLastStep) {
    GameObject* ground = Make("ground", {0, 0});
    ground->SetLayer(8);
    Box(ground, {10, 1});
    GameObject* water = Make("water", {0, 1});
    water->SetLayer(4);
    Box(water, {2, 2}, true);
    GameObject* mushroom = Make("mushroom", {0, 1.2f});
    Body(mushroom);
    CircleCollider2D* c = Circle(mushroom, 0.5f);
    Step(30);
    EXPECT_TRUE(c->IsTouchingLayers(LayerMask::Of(8)));
    EXPECT_TRUE(c->IsTouchingLayers(LayerMask::Of(4))) << "a trigger overlap counts";
    EXPECT_FALSE(c->IsTouchingLayers(LayerMask::Of(3)));
    EXPECT_TRUE(c->IsTouching(ground->GetComponent<Collider2D>()));
    EXPECT_TRUE(ground->GetComponent<Collider2D>()->IsTouchingLayers(LayerMask::Of(0)));

    mushroom->transform().SetPosition({0, 20});
    EXPECT_TRUE(c->IsTouchingLayers(LayerMask::Of(8))) << "until the next step it is where the last step left it";
    Step();
    EXPECT_FALSE(c->IsTouchingLayers());
    EXPECT_FALSE(ground->GetComponent<Collider2D>()->IsTouchingLayers());
}

}  // namespace
}  // namespace fh::test
