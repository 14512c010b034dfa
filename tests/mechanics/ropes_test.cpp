// Rope lines, point chains, the standing rope, hint zones and the joints that swing axes and weights.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "mechanics/AxeController.h"
#include "mechanics/HelpController.h"
#include "mechanics/LineRendererControl.h"
#include "mechanics/RopeChainController.h"
#include "mechanics/RopeController.h"
#include "mechanics/RopeLine.h"
#include "mechanics/SpringJointController.h"
#include "platform/physics/joint2d.h"
#include "platform/render/line_renderer.h"
#include "tests/mechanics/mechanics_fixture.h"

namespace fh::test {
namespace {

using RopeTest = MechanicsTest;

TEST_F(RopeTest, RopeLineRunsFromTheAnchorToJustAboveItsHolder) {
    frameDt = 0.02;
    // The rope's end is drawn 0.2 above the holder's position, so a holder at y 1 gives 1.2, and
    // it must follow when the holder is moved.
    GameObject* anchor = Make("Anchor", {1, 5, 0});
    auto* holder = MakeWith<LineRendererControl>("Weight", {2, 1, 0});
    holder->posLine = anchor;
    holder->mat = "rope/segment";
    Step();
    LineRenderer* line = holder->Line();
    ASSERT_NE(line, nullptr);
    GameObject* lineObject = line->gameObject();
    EXPECT_EQ(lineObject->name(), "Line");
    EXPECT_EQ(lineObject->tag(), "Line");
    EXPECT_EQ(lineObject->parent(), holder->gameObject());
    EXPECT_EQ(line->material, "rope/segment");
    EXPECT_EQ(line->positionCount(), 2);
    EXPECT_TRUE(line->useWorldSpace);
    EXPECT_EQ(line->startWidth, 0.05f);
    EXPECT_EQ(line->endWidth, 0.05f);
    EXPECT_EQ(line->GetPosition(0), (Vec3{1, 5, 0}));
    EXPECT_EQ(line->GetPosition(1), (Vec3{2, 1.2f, 0}));

    holder->transform().SetPosition({3, 2, 0});
    Step();
    EXPECT_EQ(line->GetPosition(1), (Vec3{3, 2.2f, 0}));

    // Only the line's own object is destroyed, while the holder lives on and has to notice that
    // its line is gone.
    engine->Destroy(lineObject);
    Step(2);
    ASSERT_TRUE(Alive(holder->Line())) << "a lost line is made again";
    // The old pointer is compared by address only; its object was destroyed above and must not be
    // read through.
    EXPECT_NE(holder->Line(), line);
}

TEST_F(RopeTest, EveryNewLineResortsAllLines) {
    frameDt = 0.02;
    GameObject* anchor = Make("Anchor", {0, 5, 0});
    auto* first = MakeWith<LineRendererControl>("First");
    first->posLine = anchor;
    Step();
    LineRenderer* a = first->Line();
    EXPECT_EQ(a->sortingLayerName, "Ground");
    EXPECT_EQ(a->sortingOrder, 0);
    // The line is put on a wrong layer and order by hand, so that the checks after the next line
    // is made can tell a fresh sort from values left over.
    a->sortingLayerName = "Default";
    a->sortingOrder = 7;

    GameObject* second = Make("Second");
    auto* axe = second->AddComponent<AxeController>();
    // The axe has no rod or body here; an anchor is all it needs to make a line of its own.
    axe->posLine = anchor;
    Step();
    EXPECT_EQ(a->sortingLayerName, "Ground") << "the second line puts the first back on Ground";
    EXPECT_EQ(a->sortingOrder, 0);

    // The spider's thread shares the code with its own layer and leaves the orders alone.
    a->sortingOrder = 7;
    // Passing std::nullopt as the order means the orders are not touched, so the 7 set above
    // survives, but the layer is still given to all lines, including those made by the weight and
    // the axe.
    LineRenderer* thread = CreateLine(Make("Spider"), "", "Control", std::nullopt);
    EXPECT_EQ(a->sortingLayerName, "Control");
    EXPECT_EQ(a->sortingOrder, 7);
    EXPECT_EQ(axe->Line()->sortingLayerName, "Control");
    EXPECT_EQ(thread->sortingLayerName, "Control");
}

TEST_F(RopeTest, TwoPointChainRunsFromThePlacementThenShuttles) {
    frameDt = 0.02;
    auto* chain = MakeWith<RopeChainController>("Chain", {0, 0, 0});
    // The placement is not one of the points: the first leg leads from it to P0, and after that
    // the chain only moves between the two points.
    chain->listPoint = {Make("P0", {2, 0, 0}), Make("P1", {2, 4, 0})};
    chain->duration = 1;
    // (time, x, y): placement -> P0 -> P1 -> P0 -> P1, one second a leg whatever its length.
    struct Sample {
        double t;
        float x, y;
    };
    // At 2.25 s the third leg, P1 back to P0, is a quarter done: 4 - 0.25 * 4 = 3. At 3.5 s the
    // chain is halfway up again, so y is 2.
    const Sample samples[] = {{0.5, 1, 0}, {1.5, 2, 2}, {2.25, 2, 3}, {2.75, 2, 1}, {3.5, 2, 2}};
    Step();
    const double t0 = Time::timeAsDouble();  // the first leg begins when the chain starts
    // The small allowance in the wait keeps rounding in the clock from costing an extra step when
    // a sample time falls on a step.
    for (const Sample& s : samples) {
        while (Time::timeAsDouble() - t0 < s.t - 1e-6) Step();
        const Vec3 p = chain->transform().position();
        // A leg ends at the first step at or after its second: allow one step of the fastest leg.
        EXPECT_NEAR(p.x, s.x, 0.03f) << "t " << s.t;
        EXPECT_NEAR(p.y, s.y, 0.09f) << "t " << s.t;
    }
}

TEST_F(RopeTest, LongerChainTurnsOnlyAtItsEnds) {
    frameDt = 0.02;
    auto* chain = MakeWith<RopeChainController>("Chain", {0, 0, 0});
    for (int i = 0; i < 3; ++i) chain->listPoint.push_back(Make("P", {static_cast<float>(i + 1), 0, 0}));
    // A leg lasts about ten steps, so 120 steps give more legs than the nine that are compared.
    chain->duration = 0.2f;
    std::vector<int> targets;
    for (int i = 0; i < 120; ++i) {
        Step();
        // The target is recorded only when it changes, so a leg gives one entry however many steps
        // it takes.
        if (targets.empty() || targets.back() != chain->Chain().indexPoint) targets.push_back(chain->Chain().indexPoint);
    }
    // The end points 2 and 0 appear once per visit: the chain heads back in the leg after it
    // arrives and does not wait there or wrap round from 2 to 0.
    const std::vector<int> expected = {0, 1, 2, 1, 0, 1, 2, 1, 0};
    ASSERT_GE(targets.size(), expected.size());
    // Surplus legs at the end are cut off, so the comparison does not depend on how many fit into
    // the run.
    targets.resize(expected.size());
    EXPECT_EQ(targets, expected);
}

TEST_F(RopeTest, ChainWithoutUsablePointsSaysSoAndStays) {
    auto* empty = MakeWith<RopeChainController>("Empty chain", {1, 1, 0});
    auto* holed = MakeWith<RopeChainController>("Holed chain", {2, 2, 0});
    // The first entry is usable, yet one empty entry stops the whole chain: it must not set out
    // for P0 either. The log counts entries from 0, so the hole is entry 1.
    holed->listPoint = {Make("P0", {5, 5, 0}), nullptr};
    Step(30);
    EXPECT_TRUE(Logged("RopeChainController on 'Empty chain': field 'listPoint' is empty"));
    EXPECT_TRUE(Logged("RopeChainController on 'Holed chain': field 'listPoint' entry 1 is empty"));
    EXPECT_EQ(empty->transform().position(), (Vec3{1, 1, 0}));
    EXPECT_EQ(holed->transform().position(), (Vec3{2, 2, 0}));
}

TEST_F(RopeTest, HangingWeightDrawsBeforeItMovesSoItsRopeTrailsByAStep) {
    frameDt = 0.02;
    auto* weight = MakeWith<SpringJointController>("Weight", {0, 0, 0});
    weight->posLine = Make("Anchor", {0, 5, 0});
    weight->listPoint = {Make("P0", {4, 0, 0}), Make("P1", {0, 0, 0})};
    weight->duration = 1;
    Step(10);
    // The position is read before the step because the rope drawn in that step ends above this
    // point, not above the one the weight then moves to.
    const Vec3 before = weight->transform().position();
    Step();
    EXPECT_GT(weight->transform().position().x, before.x);
    EXPECT_EQ(weight->Line()->GetPosition(1), (before + Vec3{0, 0.2f, 0}));

    auto* still = MakeWith<SpringJointController>("Still weight", {7, 0, 0});
    still->isNormal = true;
    // The points are valid and far away, so only isNormal can be what keeps this weight in place.
    still->listPoint = {Make("Far", {20, 0, 0}), Make("Farther", {30, 0, 0})};
    Step(20);
    EXPECT_EQ(still->transform().position(), (Vec3{7, 0, 0})) << "isNormal only hangs";
}

TEST_F(RopeTest, AxeAngleIsSignedFromHangingStraightDown) {
    struct Case {
        Vec3 at;
        float degrees;
    };
    // The angle is 0 straight below the pivot, positive to the right and negative to the left. It
    // agrees with atan2(x, -y): (2, -2) gives atan2(2, 2) = 45, and (0, 2) gives atan2(0, -2) =
    // 180. A point on the pivot itself has no direction and must give 0.
    const Case cases[] = {{{0, -2, 0}, 0},   {{2, -2, 0}, 45},  {{-2, -2, 0}, -45}, {{3, 0, 0}, 90},
                          {{-3, 0, 0}, -90}, {{0, 2, 0}, 180}, {{0, 0, 0}, 0}};
    for (const Case& c : cases)
        EXPECT_NEAR(AxeController::SwingAngle(c.at, {0, 0, 0}), c.degrees, 1e-3f) << c.at.x << ", " << c.at.y;
}

TEST_F(RopeTest, AxeOnARodSwingsToTheOtherSideAndPointsAwayFromItsPivot) {
    GameObject* pivot = Make("Pivot", {0, 4, 0});
    GameObject* a = Make("Axe", {2, 2, 0});  // 45 degrees to the right, 2.83 from the pivot
    auto* body = a->AddComponent<Rigidbody2D>();
    body->angularDrag = 0;
    // As a trigger the axe is not pushed by other colliders, so the rod and gravity alone shape
    // the swing.
    a->AddComponent<BoxCollider2D>()->isTrigger = true;
    auto* rod = a->AddComponent<DistanceJoint2D>();
    rod->connectedBody = pivot;  // held at the pivot's own position
    auto* axe = a->AddComponent<AxeController>();
    axe->fixedPoint = pivot;
    axe->posLine = pivot;

    // No distance is set on the rod, so it must take the one it finds at the start: 2 across and 2
    // down, the root of 8.
    const float length = std::sqrt(8.f);
    float leftmost = 0;
    for (int i = 0; i < 120; ++i) {
        Step();
        const Vec3 p = a->transform().position();
        ASSERT_NEAR(Vec3::Distance(p, pivot->transform().position()), length, 0.02f) << "the rod keeps its length";
        // The axe is turned to match where it hangs, so its rotation has to equal the swing angle
        // of its position after every step.
        EXPECT_NEAR(a->transform().rotation().ScreenAngle(), AxeController::SwingAngle(p, {0, 4, 0}), 0.01f);
        leftmost = std::min(leftmost, p.x);
    }
    EXPECT_TRUE(rod->connected());
    // A swing without losses would reach the mirror image of the start at x = -2; the gap of 0.2
    // leaves room for the solver.
    EXPECT_LT(leftmost, -1.8f) << "swings through to nearly the same height on the left";
    EXPECT_EQ(axe->Line()->GetPosition(0), (Vec3{0, 4, 0}));
}

// Over a long play the swing stays as wide as it started (the rod's solver alone loses about 0.35 units of
// reach in 45 s).
TEST_F(RopeTest, AxeSwingsAsWideAfterAMinuteAsAtTheStart) {
    GameObject* pivot = Make("Pivot", {0, 4, 0});
    // 2.12 across and 2.12 down make a rod of about 3 units.
    GameObject* a = Make("Axe", {2.12f, 4 - 2.12f, 0});  // the template's start: 45 degrees out to the right
    auto* body = a->AddComponent<Rigidbody2D>();
    body->angularDrag = 0;
    body->freezeRotation = true;
    a->AddComponent<BoxCollider2D>()->isTrigger = true;
    a->AddComponent<DistanceJoint2D>()->connectedBody = pivot;
    auto* axe = a->AddComponent<AxeController>();
    axe->fixedPoint = pivot;
    axe->posLine = pivot;
    // Returns the leftmost and rightmost x over a run of frames. The starting values of 10 and -10
    // lie outside the 3-unit arc, so the first sample replaces both.
    auto reach = [&](int frames) {
        float right = -10, left = 10;
        for (int i = 0; i < frames; ++i) {
            Step();
            right = std::max(right, a->transform().position().x);
            left = std::min(left, a->transform().position().x);
        }
        return std::pair{left, right};
    };
    const auto first = reach(180);
    // 3300 frames are 55 s; with the 3 s measured on either side the whole run lasts just over a
    // minute.
    Step(60 * 55);
    const auto last = reach(180);
    EXPECT_NEAR(last.first, first.first, 0.03f) << "reach to the left";
    EXPECT_NEAR(last.second, first.second, 0.03f) << "reach to the right";
    EXPECT_NEAR(first.second, 2.12f, 0.05f) << "it swings back to where it started";
}

TEST_F(RopeTest, HingeHoldsItsPivotWithinItsLimits) {
    GameObject* pivot = Make("Pivot", {0, 4, 0});
    GameObject* plank = Make("Plank", {1, 4, 0});  // level, pivoted at its left end
    plank->AddComponent<Rigidbody2D>();
    plank->AddComponent<BoxCollider2D>()->size = {2, 0.2f};
    auto* hinge = plank->AddComponent<HingeJoint2D>();
    hinge->connectedBody = pivot;
    // The anchor is in the plank's own space: the plank is centred at x 1 and is 2 wide, so -1 is
    // its left end, which lies exactly on the pivot at (0, 4).
    hinge->anchor = {-1, 0};
    hinge->useLimits = true;
    hinge->lowerAngle = -30;
    hinge->upperAngle = 30;
    float lowest = 0;
    for (int i = 0; i < 90; ++i) {
        Step();
        lowest = std::min(lowest, hinge->jointAngle());
        // Checked in every step, since hitting the limit must not tear the plank off its pivot.
        ASSERT_LT(Vec2::Distance(hinge->worldAnchor(), {0, 4}), 0.02f);
    }
    EXPECT_NEAR(lowest, -30.f, 1.f) << "falls clockwise onto its lower limit";
    // The pivot is not rotated, so the joint angle and the plank's angle on screen are the same.
    // This reads the final state, which shows that the plank comes to rest on the limit and does
    // not only touch it.
    EXPECT_NEAR(plank->transform().rotation().ScreenAngle(), -30.f, 1.f);
}

TEST_F(RopeTest, JointLetsGoWhenItsOtherEndIsDestroyed) {
    GameObject* anchor = Make("Anchor", {0, 4, 0});
    anchor->AddComponent<Rigidbody2D>()->bodyType = 2;
    GameObject* weight = Make("Weight", {0, 2, 0});
    weight->AddComponent<Rigidbody2D>();
    weight->AddComponent<CircleCollider2D>();
    auto* spring = weight->AddComponent<DistanceJoint2D>();
    spring->connectedBody = anchor;
    spring->frequency = 2;
    spring->dampingRatio = 0.2f;
    Step(60);
    EXPECT_TRUE(spring->connected());
    EXPECT_GT(spring->currentDistance(), 2.f) << "the spring stretches under the weight";
    EXPECT_LT(spring->currentDistance(), 3.f);
    // The height is noted before the cut. One second of free fall is about 4.9 units, so a drop of
    // more than 2 cannot be the spring still bouncing.
    const float cut = weight->transform().position().y;
    engine->Destroy(anchor);
    Step(60);
    EXPECT_FALSE(spring->connected());
    EXPECT_LT(weight->transform().position().y, cut - 2.f) << "falls free";
}

TEST_F(RopeTest, JointWithoutItsOwnBodySaysSo) {
    GameObject* o = Make("Loose axe");
    // The joint is added without a body on purpose; it has to report that by its own type and
    // object name instead of failing the run.
    o->AddComponent<HingeJoint2D>();
    Step(3);
    EXPECT_TRUE(Logged("HingeJoint2D on 'Loose axe': needs a Rigidbody2D on the same object"));
}

// Sets up a rope that starts passable and, around it, a taller trigger zone that carries the
// controller. The controller watches its zone but switches the collider of the separate rope
// object, so tests move visitors through the zone and read ropeBox. The zone spans y -0.25 to
// 1.25, well above the rope's top at 0.05.
class StandingRopeTest : public MechanicsTest {
protected:
    void SetUp() override {
        frameDt = 0.02;
        ropeObject = Make("Rope", {0, 0, 0});
        ropeBox = ropeObject->AddComponent<BoxCollider2D>();
        ropeBox->size = {4, 0.1f};
        ropeBox->isTrigger = true;
        BoxCollider2D* zone = MakeZone("Rope zone", {0, 0.5f, 0}, true);
        zone->size = {4, 1.5f};
        rope = zone->gameObject()->AddComponent<RopeController>();
        rope->rope = ropeObject;
        // The rope field is filled in before this first step, so the controller never runs without
        // its rope.
        Step();
    }
    // Moves the object by setting its position and then gives physics two steps to notice the
    // overlap and the controller to react. It serves for leaving as well as entering.
    void Visit(GameObject* o, Vec3 inside) {
        o->transform().SetPosition(inside);
        Step(2);
    }
    GameObject* ropeObject = nullptr;
    BoxCollider2D* ropeBox = nullptr;
    RopeController* rope = nullptr;
};

TEST_F(StandingRopeTest, RopeIsSolidWhileTheHeroIsNearEvenWhenHurt) {
    for (const char* tag : {"Player", "Bleed"}) {
        GameObject* hero = MakeStandIn(tag, {10, 10, 0});
        // With a radius of 0.3 at y 0.8 the hero spans 0.5 to 1.1: inside the zone but clear of
        // the rope, so being near is enough and no contact is needed.
        Visit(hero, {0, 0.8f, 0});
        EXPECT_FALSE(ropeBox->isTrigger) << tag;
        Visit(hero, {10, 10, 0});
        EXPECT_TRUE(ropeBox->isTrigger) << tag;
        // The hero is removed before the next tag is tried, so that each visitor is judged alone.
        engine->Destroy(hero);
    }
    GameObject* other = MakeStandIn("Untagged", {10, 10, 0});
    Visit(other, {0, 0.8f, 0});
    EXPECT_TRUE(ropeBox->isTrigger) << "only the hero makes it solid";
}

TEST_F(StandingRopeTest, AnItemLandingOnTheRopeKeepsItSolidForGood) {
    GameObject* hero = MakeStandIn("Player", {0, 0.8f, 0});
    Step(2);
    GameObject* item = Make("Coin", {10, 10, 0});
    item->SetTag("Item");
    // A body of its own is what marks the item as one that falls onto the rope; the next test
    // leaves it out and expects the opposite.
    auto* itemBody = item->AddComponent<Rigidbody2D>();
    itemBody->gravityScale = 0;
    auto* itemBox = item->AddComponent<BoxCollider2D>();
    itemBox->isTrigger = true;
    Visit(item, {1, 0.5f, 0});
    // The text is matched literally, so this log line in the controller cannot be reworded without
    // changing the test.
    EXPECT_TRUE(Debug::Contains("dsadasdsa"));
    EXPECT_TRUE(rope->IsItemOn());
    EXPECT_FALSE(itemBox->isTrigger) << "the item rests on the rope";
    // The hero's leaving normally makes the rope passable again, so this is the moment at which
    // the item has to matter.
    Visit(hero, {10, 10, 0});
    EXPECT_FALSE(ropeBox->isTrigger) << "stays solid once an item is on it";
}

// A coin or star placed in the level (no body of its own) is no item landing on the rope: when the rope's zone
// reaches it (a rope on a moving chain) the rope neither turns solid for good nor makes the pickup solid.
TEST_F(StandingRopeTest, APlacedPickupInTheZoneIsNoItemLandingOnTheRope) {
    // The coin has no body, so the zone gets one to stand for a moving rope. It is kinematic so
    // that gravity does not carry the zone away.
    auto* zoneBody = rope->gameObject()->AddComponent<Rigidbody2D>();
    zoneBody->SetBodyType(BodyType2D::Kinematic);
    GameObject* coin = Make("Coin", {1, 0.5f, 0});
    coin->SetTag("Item");
    auto* coinBox = coin->AddComponent<BoxCollider2D>();
    coinBox->size = {0.6f, 0.6f};
    coinBox->isTrigger = true;
    Step(3);
    // This must hold first: if the zone never met the coin, the checks after it would pass without
    // showing anything.
    ASSERT_TRUE(rope->GetComponent<BoxCollider2D>()->IsTouching(coinBox)) << "the zone meets the coin";
    EXPECT_FALSE(rope->IsItemOn());
    EXPECT_TRUE(coinBox->isTrigger) << "the coin can still be taken";
    GameObject* hero = MakeStandIn("Player", {0, 0.8f, 0});
    Step(2);
    EXPECT_FALSE(ropeBox->isTrigger) << "the hero stands on it";
    Visit(hero, {10, 10, 0});
    EXPECT_TRUE(ropeBox->isTrigger) << "and it opens again behind the hero";
}

TEST_F(RopeTest, HintShowsOnlyForTheUnhurtHero) {
    frameDt = 0.02;
    GameObject* hint = Make("Hint");
    hint->SetActive(false);
    BoxCollider2D* zone = MakeZone("Hint zone", {0, 0, 0}, true);
    zone->gameObject()->AddComponent<HelpController>()->help = hint;
    // The order matters. "Player" ends with the hint hidden again, which is the state the "Bleed"
    // round needs when it checks that entering does not show it.
    for (const char* tag : {"Player", "Bleed"}) {
        GameObject* visitor = MakeStandIn(tag, {10, 0, 0});
        // One step outside the zone first, so that moving to 0 is an entry and not a start inside.
        Step();
        const bool shows = std::string(tag) == "Player";
        visitor->transform().SetPosition({0, 0, 0});
        Step(2);
        EXPECT_EQ(hint->activeSelf(), shows) << tag;
        // Entering did not open the hint, so it is opened by hand; otherwise leaving would have
        // nothing to close and the last check could not fail.
        if (!shows) hint->SetActive(true);  // a hurt hero leaving does not close it either
        visitor->transform().SetPosition({10, 0, 0});
        Step(2);
        EXPECT_EQ(hint->activeSelf(), !shows) << tag;
        engine->Destroy(visitor);
        Step();
    }
}

}  // namespace
}  // namespace fh::test
