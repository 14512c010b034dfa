/*
 * Checks which contact reports the physics world delivers, to whom and in what order. A typical
 * test builds named objects that carry a journal component, steps the scene, and compares the
 * lines those components appended to one static list with the expected ones. The list is emptied
 * when a test's fixture is built, and some tests empty it again midway so that only the next
 * change shows. Where whole lists are compared, order matters as much as content: the object
 * created first comes first in a pair. Small components act from inside their handlers to show
 * what a report sees and what a handler may change.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/registry.h"
#include "tests/platform/physics/physics_fixture.h"

namespace fh::test {
namespace {

using Lines = std::vector<std::string>;

// Reports whether anything was recorded, so a test can step until a contact shows up.
bool Has(const std::string& line) {
    // Only a whole line matches, so finding "bullet1 exit trigger enemy" tells nothing about the
    // line written by the enemy.
    const auto& j = ContactJournal::Lines();
    return std::find(j.begin(), j.end(), line) != j.end();
}

TEST_F(PhysicsTest, LandingReportsACollisionToBothSidesWithTheirOwnView) {
    GameObject* ground = Probe("ground", {0, 0});
    Box(ground, {10, 1});
    GameObject* ball = Probe("ball", {0, 2});
    Rigidbody2D* rb = Body(ball);
    Circle(ball, 0.5f);
    // The ball's lowest point starts at 2 - 0.5 = 1.5 and the ground's top is at 0.5, so it must
    // fall one unit before the journal gets its first line.
    ASSERT_LE(StepUntil([] { return !ContactJournal::Lines().empty(); }, 100), 100);
    EXPECT_EQ(Journal(), (Lines{"ground enter collision ball", "ball enter collision ground"}));

    const Collision2D& seenByBall = ball->GetComponent<ContactJournal>()->lastEnter;
    EXPECT_EQ(seenByBall.gameObject, ground);
    EXPECT_EQ(seenByBall.collider, ground->GetComponent<Collider2D>());
    EXPECT_EQ(seenByBall.rigidbody, nullptr) << "the ground has no body of its own";
    EXPECT_EQ(seenByBall.ownRigidbody, rb);
    ASSERT_GE(seenByBall.contactCount, 1);
    EXPECT_NEAR(seenByBall.contacts[0].normal.x, 0.f, 1e-5f);
    EXPECT_NEAR(seenByBall.contacts[0].normal.y, 1.f, 1e-5f) << "the normal points from the ground to the ball";
    EXPECT_NEAR(seenByBall.contacts[0].point.y, 0.5f, 0.05f);
    // The velocity is the other side's minus one's own: a ground at 0 minus a ball moving down
    // gives a positive y here and a negative one in the ground's report.
    EXPECT_GT(seenByBall.relativeVelocity.y, 1.f) << "the ground comes up at the falling ball";

    const Collision2D& seenByGround = ground->GetComponent<ContactJournal>()->lastEnter;
    EXPECT_EQ(seenByGround.gameObject, ball);
    EXPECT_EQ(seenByGround.rigidbody, rb);
    EXPECT_NEAR(seenByGround.contacts[0].normal.y, -1.f, 1e-5f);
    EXPECT_LT(seenByGround.relativeVelocity.y, -1.f);

    Step(30);
    EXPECT_EQ(Journal().size(), 2u) << "resting on the ground begins nothing new";
}

// Records, at delivery, where its body stood and how many steps had run.
class StepWitness : public Component {
    AUTHORED(StepWitness)
public:
    // Samples both values inside the handler, because reading them after the step could not tell
    // whether the report came before the body was moved or the step counted.
    void OnTriggerEnter2D(Collider2D*) override {
        seenX = transform().position().x;
        seenStep = PhysicsWorld::Get()->stepCount();
    }
    float seenX = 0;
    std::int64_t seenStep = -1;
};

TEST_F(PhysicsTest, ReportsOfAStepComeAfterItBeginsFirstInCreationOrder) {
    GameObject* zoneA = Probe("zoneA", {0, 0});
    Box(zoneA, {1, 1}, true);
    GameObject* zoneB = Probe("zoneB", {5, 0});
    Box(zoneB, {1, 1}, true);
    GameObject* ball = Probe("ball", {0, 0});
    Body(ball, BodyType2D::Dynamic, 0);
    Circle(ball, 0.2f);
    Step();
    EXPECT_EQ(Journal(), (Lines{"zoneA enter trigger ball", "ball enter trigger zoneA"}));

    Journal().clear();
    // Joins after the first overlap was reported, so the only enter it can record is zoneB's.
    auto* witness = ball->AddComponent<StepWitness>();
    ball->transform().SetPosition({5, 0});  // leaves A and enters B in one step
    Step();
    // The pair with zoneA is older, yet its exit comes last: the step's enter goes out before its
    // exit, and creation order then decides who of a pair hears first.
    EXPECT_EQ(Journal(), (Lines{"zoneB enter trigger ball", "ball enter trigger zoneB", "zoneA exit trigger ball",
                                "ball exit trigger zoneA"}));
    EXPECT_EQ(witness->seenStep, world->stepCount()) << "delivered before the step finished";
    EXPECT_EQ(witness->seenX, 5.f);
}

TEST_F(PhysicsTest, SwitchingTriggerEndsTheContactAndBeginsOneOfTheOtherKind) {
    GameObject* ground = Probe("ground", {0, 0});
    Box(ground, {10, 1});
    // The circle reaches down to 0.49, which is 0.01 inside the ground's top at 0.5, so the
    // contact exists without a fall.
    GameObject* hero = Probe("hero", {0, 0.99f});
    Body(hero);
    CircleCollider2D* collider = Circle(hero, 0.5f);
    Step(3);
    ASSERT_EQ(Journal(), (Lines{"ground enter collision hero", "hero enter collision ground"}));

    Journal().clear();
    collider->SetTrigger(true);
    Step();
    EXPECT_EQ(Journal(), (Lines{"ground enter trigger hero", "hero enter trigger ground", "ground exit collision hero",
                                "hero exit collision ground"}));

    Journal().clear();
    // As a trigger the hero is no longer held up by the ground, so it is put back at the starting
    // overlap before it turns solid.
    hero->transform().SetPosition({0, 0.99f});
    collider->isTrigger = false;  // an authored field edited directly counts too
    Step();
    EXPECT_EQ(Journal(), (Lines{"ground enter collision hero", "hero enter collision ground", "ground exit trigger hero",
                                "hero exit trigger ground"}));
}

struct BulletCase {
    const char* name;
    bool bulletTrigger;
    bool enemyTrigger;
    // True when at least one side is a trigger; two solid colliders without a dynamic body report
    // nothing.
    bool reports;
};

class KinematicBullet : public PhysicsTest, public ::testing::WithParamInterface<BulletCase> {};

// The game's bullet: kinematic, moved by code every frame, meeting an enemy that has no body.
class Mover : public Component {
    AUTHORED(Mover, speed)
public:
    float speed = 10;
    void Update() override { transform().Translate({speed * Time::deltaTime(), 0}); }
};

TEST_P(KinematicBullet, MeetsABodylessEnemyWithTriggerReportsOnBothSides) {
    const BulletCase bc = GetParam();
    // Frames shorter than the fixture's 0.02 s mean that some frames run no physics step, so the
    // bullet's moves and the steps do not line up.
    frameDt = 1.0 / 60.0;
    GameObject* enemy = Probe("enemy", {2, 0});
    Box(enemy, {1, 1}, bc.enemyTrigger);
    GameObject* bullet = Probe("bullet", {0, 0});
    Body(bullet, BodyType2D::Kinematic);
    Box(bullet, {0.2f, 0.2f}, bc.bulletTrigger);
    bullet->AddComponent<Mover>();
    // The boxes overlap while the bullet's centre is between 1.5 - 0.1 = 1.4 and 2.5 + 0.1 = 2.6.
    // At 10 units per second a frame moves it about 0.17, so the overlap spans some seven frames
    // and is not jumped over.
    Step(60);  // through the enemy and out again
    // Guards the empty-journal case, which would also pass if the bullet had never moved.
    ASSERT_GT(bullet->transform().position().x, 4.f);
    if (bc.reports) {
        EXPECT_EQ(Journal(), (Lines{"enemy enter trigger bullet", "bullet enter trigger enemy", "enemy exit trigger bullet",
                                    "bullet exit trigger enemy"}));
    } else {
        EXPECT_TRUE(Journal().empty()) << "a solid pair needs a dynamic side";
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, KinematicBullet,
                         ::testing::Values(BulletCase{"TriggerVsTrigger", true, true, true},
                                           BulletCase{"TriggerVsSolid", true, false, true},
                                           BulletCase{"SolidVsTrigger", false, true, true},
                                           BulletCase{"SolidVsSolid", false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, TwoKinematicBodiesReportTheirTriggerOverlapOnce) {
    GameObject* a = Probe("a", {0, 0});
    Body(a, BodyType2D::Kinematic)->SetVelocity({5, 0});
    Circle(a, 0.5f, true);
    GameObject* b = Probe("b", {3, 0});
    Body(b, BodyType2D::Kinematic)->SetVelocity({-5, 0});
    Box(b, {1, 1});
    // The gap of 2 closes at 10 units per second, so the shapes meet after 0.2 s and part after
    // 0.4 s; 60 steps of 0.02 s cover 1.2 s.
    Step(60);
    EXPECT_EQ(Journal(), (Lines{"a enter trigger b", "b enter trigger a", "a exit trigger b", "b exit trigger a"}));
}

TEST_F(PhysicsTest, SwitchingABodyKinematicInsideATriggerKeepsTheOverlapUnbroken) {
    GameObject* bridge = Probe("bridge", {0, 0});
    Box(bridge, {4, 2}, true);
    GameObject* hero = Probe("hero", {0, 0});
    Rigidbody2D* rb = Body(hero, BodyType2D::Dynamic, 0);
    Circle(hero, 0.3f);
    Step(2);
    ASSERT_EQ(Journal().size(), 2u);
    rb->SetKinematic(true);  // the level is won while the hero rides a platform
    Step(5);
    rb->SetKinematic(false);
    Step(5);
    EXPECT_EQ(Journal().size(), 2u) << "the hero would drop off the platform and climb back on: "
                                    << ::testing::PrintToString(Journal());
    // Leaving for real must still end the overlap, which shows that the pair was kept and not
    // forgotten.
    hero->transform().SetPosition({10, 0});
    Step();
    EXPECT_TRUE(Has("bridge exit trigger hero"));
}

struct LayerCase {
    int heroLayer;
    int otherLayer;
};

class LayerMatrix32 : public PhysicsTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(LayerMatrix32, IgnoredLayersNeverTouchSolidOrTrigger) {
    const LayerCase lc = GetParam();
    world->SetLayerCollision(lc.heroLayer, lc.otherLayer, false);
    // Set in one order and read in the other, so the matrix must be symmetric; the two getters
    // answer opposite questions.
    EXPECT_TRUE(world->GetIgnoreLayerCollision(lc.otherLayer, lc.heroLayer));
    EXPECT_FALSE(world->LayersCollide(lc.heroLayer, lc.otherLayer));

    GameObject* floor = Probe("floor", {0, 0});
    floor->SetLayer(lc.otherLayer);
    Box(floor, {10, 1});
    GameObject* zone = Probe("zone", {20, 0});
    zone->SetLayer(lc.otherLayer);
    Box(zone, {1, 1}, true);
    GameObject* hero = Probe("hero", {0, 1.5f});
    hero->SetLayer(lc.heroLayer);
    Body(hero);
    Circle(hero, 0.5f);
    GameObject* bullet = Probe("bullet", {20, 0});
    bullet->SetLayer(lc.heroLayer);
    Body(bullet, BodyType2D::Kinematic);
    Circle(bullet, 0.2f, true);
    Step(30);
    EXPECT_TRUE(Journal().empty());
    EXPECT_LT(hero->transform().position().y, 0.f) << "the hero should fall through the floor";

    // Colliding again takes effect at the next step.
    world->SetLayerCollision(lc.heroLayer, lc.otherLayer, true);
    // The bullet has not moved and still lies in the zone, so the overlap counts as new once the
    // layers collide. The hero has sunk past the floor's middle by now and is not checked.
    Step();
    EXPECT_TRUE(Has("zone enter trigger bullet"));
    EXPECT_TRUE(Has("bullet enter trigger zone"));
}

INSTANTIATE_TEST_SUITE_P(Layers, LayerMatrix32,
                         ::testing::Values(LayerCase{9, 10}, LayerCase{3, 20}, LayerCase{16, 31}, LayerCase{31, 0},
                                           LayerCase{17, 17}));

TEST_F(PhysicsTest, LayerChangeAtRunTimeEndsTheContactAtTheNextStep) {
    world->SetLayerCollision(10, 12, false);
    GameObject* enemy = Probe("enemy", {0, 0});
    enemy->SetLayer(12);
    Box(enemy, {10, 1});
    GameObject* hero = Probe("hero", {0, 0.99f});
    hero->SetLayer(9);
    Body(hero);
    Circle(hero, 0.5f);
    Step(3);
    ASSERT_EQ(Journal(), (Lines{"enemy enter collision hero", "hero enter collision enemy"}));

    Journal().clear();
    hero->SetLayer(10);  // a hit hero goes to its protected layer
    Step();
    EXPECT_EQ(Journal(), (Lines{"enemy exit collision hero", "hero exit collision enemy"}));
    Step(20);
    EXPECT_LT(hero->transform().position().y, 0.5f) << "the protected hero passes through";
}

struct EndCase {
    const char* name;
    void (*remove)(Engine&, GameObject* zone);
    // False when the zone's whole object is inactive or destroyed and so hears nothing; true when
    // only its collider goes and its journal is still there.
    bool zoneHearsIt;
};

class EndOfContact : public PhysicsTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndOfContact, TheOtherSideHearsTheEnd) {
    const EndCase ec = GetParam();
    GameObject* zone = Probe("zone", {0, 0});
    Box(zone, {2, 2}, true);
    GameObject* hero = Probe("hero", {0, 0});
    Body(hero, BodyType2D::Dynamic, 0);
    Circle(hero, 0.3f);
    Step();
    ASSERT_EQ(Journal().size(), 2u);
    Journal().clear();
    ec.remove(*engine, zone);
    // Two steps rather than one leave room for a destruction that waits for the end of the frame.
    Step(2);
    Lines expected{"hero exit trigger zone"};
    if (ec.zoneHearsIt) expected.insert(expected.begin(), "zone exit trigger hero");
    EXPECT_EQ(Journal(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, EndOfContact,
    ::testing::Values(EndCase{"Deactivate", [](Engine&, GameObject* z) { z->SetActive(false); }, false},
                      EndCase{"DestroyAtEndOfFrame", [](Engine& e, GameObject* z) { e.Destroy(z); }, false},
                      EndCase{"DestroyNow", [](Engine& e, GameObject* z) { e.DestroyImmediate(z); }, false},
                      EndCase{"DestroyCollider", [](Engine& e, GameObject* z) { e.Destroy(z->GetComponent<Collider2D>()); }, true},
                      EndCase{"DisableCollider", [](Engine&, GameObject* z) { z->GetComponent<Collider2D>()->SetEnabled(false); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, ReactivatedObjectBeginsAgain) {
    GameObject* zone = Probe("zone", {0, 0});
    Box(zone, {2, 2}, true);
    GameObject* bullet = Probe("bullet", {0, 0});
    Body(bullet, BodyType2D::Kinematic);
    Circle(bullet, 0.3f, true);
    Step();
    bullet->SetActive(false);
    Step();
    bullet->SetActive(true);
    Step();
    // Five lines and not six: the bullet is inactive when the overlap ends, so only the zone hears
    // the exit, and activation starts a fresh pair.
    EXPECT_EQ(Journal(), (Lines{"zone enter trigger bullet", "bullet enter trigger zone", "zone exit trigger bullet",
                                "zone enter trigger bullet", "bullet enter trigger zone"}));
}

// Does what game handlers do inside a report: destroys the other side at once, spawns a body, switches its
// own collider, moves to another layer.
class Havoc : public Component {
    AUTHORED(Havoc)
public:
    void OnTriggerEnter2D(Collider2D* other) override {
        // Only the first report causes havoc. Without this the second would destroy bullet1 too,
        // and the test could not see it hear its exit.
        if (++hits > 1) return;
        // Neither the other collider nor its object is used after this call, since it destroys
        // them at once.
        Engine::Current()->DestroyImmediate(other->gameObject());
        GameObject* shard = Engine::Current()->CreateObject("shard");
        shard->transform().SetPosition(transform().position());
        shard->AddComponent<Rigidbody2D>();
        shard->AddComponent<CircleCollider2D>()->radius = 0.1f;
        shard->AddComponent<ContactJournal>();
        spawned = shard;
        GetComponent<Collider2D>()->SetTrigger(false);
        gameObject()->SetLayer(5);
    }
    int hits = 0;
    GameObject* spawned = nullptr;
};

TEST_F(PhysicsTest, HandlersMayDestroySpawnSwitchAndRelayerDuringDelivery) {
    GameObject* enemy = Probe("enemy", {0, 0});
    Box(enemy, {1, 1}, true);
    auto* havoc = enemy->AddComponent<Havoc>();
    GameObject* bullets[2];
    for (int i = 0; i < 2; ++i) {
        bullets[i] = Probe("bullet" + std::to_string(i), {0, 0.1f * i});
        Body(bullets[i], BodyType2D::Kinematic);
        Circle(bullets[i], 0.2f);
    }
    Step();
    // Both bullets lie inside the enemy before any handler runs, so the second report must arrive
    // although the enemy is by then solid and on layer 5.
    EXPECT_EQ(havoc->hits, 2) << "both overlaps began in the step, whatever the first handler did";
    Step(30);
    ASSERT_NE(havoc->spawned, nullptr);
    EXPECT_LT(havoc->spawned->transform().position().y, -0.3f) << "the spawned body simulates";
    EXPECT_TRUE(Has("bullet1 exit trigger enemy")) << "a solid enemy and a solid kinematic bullet do not touch";
    EXPECT_FALSE(Has("bullet0 exit trigger enemy")) << "a destroyed object hears nothing";
    EXPECT_TRUE(Has("enemy exit trigger bullet0"));
    EXPECT_TRUE(Has("enemy exit trigger bullet1"));
}

TEST_F(PhysicsTest, StaticColliderMovedUnderARestingBodyReportsAgain) {
    GameObject* ground = Probe("ground", {0, 0});
    Box(ground, {4, 1});
    GameObject* box = Probe("crate", {0, 1});
    Body(box);
    Box(box, {1, 1});
    Step(30);
    ASSERT_EQ(Journal().size(), 2u);
    ground->transform().SetPosition({10, 0});
    Step();
    EXPECT_TRUE(Has("crate exit collision ground"));
    // The ground's top is now at 1.0 while the crate's underside is near 0.5, so they overlap by
    // about half a unit. Resting on top would put the crate's centre at 1.5; the bound of 0.9
    // below asks only that it has not sunk.
    ground->transform().SetPosition({0, 0.5f});  // back under it, and into it: the crate is pushed out
    Step(5);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "crate enter collision ground"), 2);
    EXPECT_GT(box->transform().position().y, 0.9f);
}

}  // namespace
}  // namespace fh::test

namespace fh::test {
namespace {

// Loads "the next scene" from inside a report, as a level-end trigger could.
class SceneSwitch : public Component {
    AUTHORED(SceneSwitch)
public:
    void OnTriggerEnter2D(Collider2D*) override { Engine::Current()->ClearScene(); }
};

TEST_F(PhysicsTest, ClearingTheSceneDropsItsPendingReportsEvenMidDelivery) {
    GameObject* hero = Probe("hero", {0, 0});
    // Keeps the hero through ClearScene, so there is a survivor that could wrongly hear about
    // colliders that are gone.
    engine->DontDestroyOnLoad(hero);
    Body(hero, BodyType2D::Dynamic, 0);
    CircleCollider2D* heroCollider = Circle(hero, 0.3f);
    GameObject* exit = Probe("exit", {0, 0});
    Box(exit, {2, 2}, true);
    // Added after the journal on the same object, so the journal has noted the enter before this
    // handler clears the scene.
    exit->AddComponent<SceneSwitch>();
    GameObject* zone = Probe("zone", {0, 0.2f});  // its reports come after the switch's in the same delivery
    Box(zone, {2, 2}, true);
    Step();
    EXPECT_EQ(Journal(), (Lines{"hero enter trigger exit", "exit enter trigger hero"}))
        << "the zone's reports went with the old scene";
    EXPECT_FALSE(heroCollider->IsTouchingLayers());

    Journal().clear();
    Step(3);
    EXPECT_TRUE(Journal().empty()) << "no end report may name a collider of the cleared scene";
    // A fresh overlap must begin as usual, which shows that dropping the old pairs left the hero's
    // collider working.
    GameObject* next = Probe("next", {0, 0});
    Box(next, {2, 2}, true);
    Step();
    EXPECT_EQ(Journal(), (Lines{"hero enter trigger next", "next enter trigger hero"}));
}

}  // namespace
}  // namespace fh::test
