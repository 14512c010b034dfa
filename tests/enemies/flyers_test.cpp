// The bat, the bee, the bee home, the spider, the tree, the mud monster and the ball; the contact table of
// every kind here, the ambush monster included.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tests/enemies/flyer_thrower_fixture.h"

namespace fh::test {
namespace {

// Puts one enemy at a time on a fresh level, steps the engine frame by frame and compares
// positions, kills and the hero's hit points with values worked out by hand. The hero is held
// without gravity, either far away so that he does not interfere or exactly where a touch or a
// stomp should happen. Table tests clear the scene and build the level again for each row, so that
// no enemy, kill or lost hit point carries over. Waiting is done with a frame limit, so behaviour
// that does not come fails instead of hanging. Distances follow from speed and time for some
// kinds, and from a fixed step per frame for others.
constexpr Vec3 kFar{-25, 0, 0};  // a hero out of every enemy's way

// ------------------------------------------------------------------------------------ touching the hero

// Who dies and who hurts, which way the hero is thrown, whether the undying hero is spared.
TEST_F(KindsTest, EachKindHurtsOrDiesOnTouchAsItsRowSays) {
    struct Case {
        const char* kind;
        bool undying;
        bool hurts;   // the hero loses a hit point
        bool dies;    // the enemy runs its death
        int push;     // sign of the hero's x velocity right after the hit (0: not hurt)
    };
    // The ball, the bee and the bee home hurt even the undying hero and survive the touch; the
    // other kinds die of it and leave him unhurt. The three therefore have just the undying row,
    // which is the harder case for them.
    const Case cases[] = {
        {"bat", false, true, false, -1},      {"bat", true, false, true, 0},
        {"spider", false, true, false, +1},   {"spider", true, false, true, 0},
        {"tree", false, true, false, +1},     {"tree", true, false, true, 0},
        {"mud", false, true, false, +1},      {"mud", true, false, true, 0},
        {"ball", true, true, false, +1},      {"bee", true, true, false, +1},
        {"beehome", true, true, false, +1},   {"ambush", false, true, false, +1},
        {"ambush", true, false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + (c.undying ? ", undying hero" : ", plain hero"));
        engine->ClearScene();
        BuildLevel();
        // The power-up first, far from the enemy, so the first touch meets it.
        PlaceHero(kFar);
        Step(1);
        if (c.undying) hero->HasItem("ItemUnDying");
        const int kills0 = Kills();
        // A trigger kind overlaps the hero from its right, so its push by +1 goes against where it stands;
        // a solid one stands on the side the hero is thrown away from, or it would stop the throw.
        const bool solid = std::string(c.kind) == "bat" || std::string(c.kind) == "spider" ||
                           std::string(c.kind) == "beehome";
        // The spider is solid and pushes by +1, so it stands at -0.6. The bat is solid and pushes
        // by -1, so it stands at +0.6, as do the triggers.
        const Vec3 at{solid && c.push > 0 ? -0.6f : 0.6f, 0.6f, 0};
        // Kinds whose death is not read through IsDie are judged by the kill counter, which is why
        // kills0 is taken before the enemy is made.
        std::function<bool()> dying;
        const std::string k = c.kind;
        if (k == "bat") {
            auto* e = MakeStillBat(at);
            dying = [e] { return e->IsDie(); };
        } else if (k == "spider") {
            // Equal lower and upper bounds keep the enemy at its height, so the contact does not
            // depend on when it happens. The tree, the mud monster and the ball are held the same
            // way.
            auto* e = MakeSpider(at, at.y, at.y, Make("Anchor", {at.x, 5, 0}));
            dying = [e] { return e->IsDie(); };
        } else if (k == "tree") {
            auto* e = MakeTree(at, at.y, at.y);
            dying = [e] { return e->IsDie(); };
        } else if (k == "mud") {
            auto* e = MakeMud(at, {at.x, at.y}, {at.x, at.y}, true);
            dying = [e] { return e->IsDie(); };
        } else if (k == "ball") {
            MakeBall(at, at.y, at.y, 0);
            dying = [this, kills0] { return Kills() > kills0; };
        } else if (k == "bee") {
            auto* e = MakeBee(at);
            dying = [e] { return e->IsDie(); };
        } else if (k == "beehome") {
            MakeBeeHome(at, false);
            dying = [this, kills0] { return Kills() > kills0; };
        } else {
            MakeAmbush({at.x + 0.25f, at.y, 0}, true);  // it moves 0.25 left before the first step
            dying = [this, kills0] { return Kills() > kills0; };
        }
        // The hero's circle reaches from x -0.45 to 0.45. A bat at 0.6, 1.0 wide, begins at 0.1,
        // so the two overlap from the first step.
        PlaceHero({0, 0.1f, 0});
        // Stops at the first effect of either sort, so the checks below see the outcome of a
        // single touch.
        const int hit = StepUntil([&] { return game->Blood() < 3 || dying(); }, 10);
        ASSERT_LE(hit, 10) << "nothing happened on touch";
        EXPECT_EQ(game->Blood() < 3, c.hurts);
        EXPECT_EQ(dying(), c.dies);
        EXPECT_EQ(Kills() - kills0, c.dies ? 1 : 0);
        if (c.push != 0) {
            Step(2);  // the knock-back force acts at the next physics step
            EXPECT_EQ(heroBody->velocity().x > 0 ? 1 : -1, c.push);
        }
    }
}

// ------------------------------------------------------------------------------------ the stomp test

TEST_F(KindsTest, StompRaysOfEachKindFindTheHeroOnlyWhereTheyReach) {
    struct Case {
        const char* kind;
        Vec2 heroFeet;  // relative to the enemy
        bool kills;
    };
    // The hero's circle starts at his feet and is 0.9 high. A bee ray covers 0.65 to 0.655, so
    // feet at 0.6 put its start inside the circle, while feet at 0.66 leave the ray just below it.
    // Every offset here lies above the enemy's own box, whose top is at most 0.4 above its origin,
    // so a death comes from the rays and not from contact.
    const Case cases[] = {
        {"bat", {0, 0.5f}, true},         // the middle ray starts inside the hero
        {"bat", {0.5f, 0.5f}, true},      // only an outer ray meets it
        {"bat", {0, 1.06f}, false},       // just above the 0.05 rays
        {"bee", {0, 0.6f}, true},         // its rays start lower, at 0.65
        {"bee", {0, 0.66f}, false},       // and are only 0.005 long
        {"spider", {0, 0.5f}, true},
        {"spider", {0.5f, 0.5f}, false},  // a single ray, in the middle
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " hero at " + std::to_string(c.heroFeet.x) + ", " +
                     std::to_string(c.heroFeet.y));
        engine->ClearScene();
        BuildLevel();
        const Vec3 at{3, 3, 0};
        std::function<bool()> dead;
        const std::string k = c.kind;
        if (k == "bat") {
            auto* e = MakeStillBat(at);
            dead = [e] { return e->IsDie(); };
        } else if (k == "bee") {
            auto* e = MakeBee(at);
            dead = [e] { return e->IsDie(); };
        } else {
            auto* e = MakeSpider(at, at.y, at.y, Make("Anchor", {3, 8, 0}));
            dead = [e] { return e->IsDie(); };
        }
        PlaceHero({at.x + c.heroFeet.x, at.y + c.heroFeet.y, 0});
        Step(3);
        EXPECT_EQ(dead(), c.kills);
        if (c.kills) {
            EXPECT_GT(heroBody->velocity().y, 5.f) << "the hero bounces";
        }
        // A hero who stomps or misses must not be hurt, so this holds for every row.
        EXPECT_EQ(game->Blood(), 3);
    }
}

TEST_F(KindsTest, AHeroShowingAHitIsNotAStomp) {
    BatMonsterController* bat = MakeStillBat({3, 3, 0});
    bat->playerLayer = LayerMask{LayerMask::Of(kHeroLayer).value | LayerMask::Of(kHurtLayer).value};
    PlaceHero(kFar);
    Step(1);
    hero->Bleed(1);  // the hurt layer is in the mask: only the isBleed test spares the bat
    // Half a unit above the bat is the spot that kills it in the table above, so its survival here
    // is due to the hit the hero is showing.
    PlaceHero({3, 3.5f, 0});
    Step(3);
    EXPECT_TRUE(hero->IsBleed());
    EXPECT_FALSE(bat->IsDie());
}

// ------------------------------------------------------------------------------------ the bat

TEST_F(KindsTest, BatTurnsAtMinXAndHeadsRightFromItsThirdFrameThere) {
    GameObject* parent = Make("Cave", {10, 5, 0});
    // Its rectangle is local to the cave.
    BatMonsterController* bat = MakeBat({0.05f, 0, 0}, 0, 2, -1, 1, 0.1f, 0, parent);
    PlaceHero(kFar);
    Transform& tf = bat->transform();
    std::vector<float> xs;
    for (int i = 0; i < 4; ++i) {
        Step(1);
        xs.push_back(tf.localPosition().x);
    }
    EXPECT_LT(xs[0], 0.f);
    EXPECT_LT(xs[1], 0.f) << "carried past the side once more by its turned axes";
    EXPECT_NEAR(xs[2], 0.1f, 1e-5f) << "heads right from the third frame";
    EXPECT_NEAR(xs[3], 0.2f, 1e-5f);
    // A rotation whose y is 1 is a half turn about the vertical axis, and identity faces left.
    EXPECT_FLOAT_EQ(tf.rotation().y, 1.f) << "faces right";
    // The parent stands at x = 10, so local 0.2 is 10.2 in the world. Bounds taken as world
    // positions would fail here.
    EXPECT_NEAR(tf.position().x, 10.2f, 1e-5f);

    // From 0.2 it needs about 18 frames to reach 2, which leaves several for the turn and the way
    // back.
    Step(25);  // reaches maxX = 2 and faces left again
    EXPECT_FLOAT_EQ(tf.rotation().y, 0.f);
    EXPECT_LT(tf.localPosition().x, 2.f);
}

TEST_F(KindsTest, BatWithNoSideStepOnlyBobsAndNeverTurns) {
    // With minX equal to maxX the bat stands on both side bounds in every frame, which must not
    // make it turn.
    BatMonsterController* bat = MakeBat({1, 5, 0}, 1, 1, 5, 5.5f, 0, 0.1f);
    PlaceHero(kFar);
    // Both start outside the range, so the first frame replaces them.
    float lowest = 10, highest = -10;
    // A rise of 0.5 at 0.1 a frame takes five or six frames, so 40 frames hold several trips up
    // and down.
    for (int i = 0; i < 40; ++i) {
        Step(1);
        const Vec3 p = bat->transform().localPosition();
        EXPECT_FLOAT_EQ(p.x, 1.f);
        EXPECT_EQ(bat->transform().rotation(), Quat::Identity()) << "frame " << i;
        lowest = std::min(lowest, p.y);
        highest = std::max(highest, p.y);
    }
    EXPECT_GE(highest, 5.5f);
    EXPECT_LE(lowest, 5.05f) << "it came back down";
}

TEST_F(KindsTest, BatDiesOnHucAndFallsWithTheBoolean) {
    BatMonsterController* bat = MakeStillBat({3, 3, 0});
    // The block is a trigger lying on the bat itself, so they meet at once and the bat is not
    // pushed aside.
    MakeBlock("Huc", {3, 3}, {0.5f, 0.5f}, true);
    PlaceHero(kFar);
    StepUntil([&] { return bat->IsDie(); }, 5);
    ASSERT_TRUE(bat->IsDie());
    EXPECT_TRUE(AnimatorOf(bat)->GetBool("isDie"));
    EXPECT_FALSE(ColliderOf(bat)->isTrigger) << "its collider stays as it was";
    auto* body = bat->GetComponent<Rigidbody2D>();
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->gravityScale, 3.f);
    GameObject* o = bat->gameObject();
    // The two waits enclose the removal: the object is still there 1.4 s after death and gone by
    // 1.6 s.
    Step(Frames(1.4f));
    EXPECT_FALSE(o->destroyed());
    Step(Frames(0.2f));
    EXPECT_TRUE(o->destroyed());
}

// ------------------------------------------------------------------------------------ the bee

TEST_F(KindsTest, BeeClosesInByAGrowingShareAndFacesTheHero) {
    BeeMonsterControl* bee = MakeBee({8, 4, 0});
    const Vec3 heroAt{0, 0.1f, 0};
    PlaceHero(heroAt);
    const int n = 120;
    Step(n);
    // The share grows by 0.00003 each frame: after k frames the bee covers k x 0.00003 of what is left.
    float x = 8, y = 4, share = 0;
    for (int k = 0; k < n; ++k) {
        // The share must grow before the move, as in the bee: the first frame already covers
        // 0.00003 of the distance, 0.00024 of the 8 units. After 120 frames the share is 0.0036
        // and x is about 6.43.
        share += BeeMonsterControl::kPullGrowth;
        x += (heroAt.x - x) * share;
        y += (heroAt.y - y) * share;
    }
    EXPECT_NEAR(bee->Incre(), n * 0.00003f, 1e-6f);
    EXPECT_NEAR(bee->transform().position().x, x, 1e-3f);
    EXPECT_NEAR(bee->transform().position().y, y, 1e-3f);
    EXPECT_EQ(bee->transform().rotation(), Quat::Identity()) << "the hero is to its left";

    PlaceHero({20, 0.1f, 0});
    // One frame is enough because the facing does not turn gradually.
    Step(1);
    EXPECT_FLOAT_EQ(bee->transform().rotation().y, 1.f) << "set outright to face right";
}

TEST_F(KindsTest, ShotBeeStillStingsWhileItFalls) {
    BeeMonsterControl* bee = MakeBee({4, 3, 0});
    PlaceHero(kFar);
    Step(1);
    // The bullet is created on top of the bee, so the hit needs no flight and comes within a few
    // frames.
    MakeBullet({4, 3, 0});
    StepUntil([&] { return bee->IsDie(); }, 5);
    ASSERT_TRUE(bee->IsDie());
    EXPECT_EQ(Kills(), 1);
    EXPECT_TRUE(ColliderOf(bee)->isTrigger);
    // The hero goes just below the falling bee, close enough to overlap it. Its collider must
    // still report contacts after death for the sting to land.
    PlaceHero(bee->transform().position() + Vec3{0, -0.3f, 0});
    StepUntil([&] { return game->Blood() < 3; }, 5);
    EXPECT_EQ(game->Blood(), 2);
    Step(2);
    EXPECT_GT(heroBody->velocity().x, 0.f) << "thrown right";
}

// ------------------------------------------------------------------------------------ the bee home

TEST_F(KindsTest, BeeHomeReleasesABeeEveryFourSecondsToAHeroWithinFourUnits) {
    struct Case {
        Vec2 hero;  // relative to the home
        bool isDie, isInBoss;
        int bees;   // in the first 8.1 s
    };
    // Distance counts along x alone and 4 itself is inside, so a hero 12 units higher is served
    // and one at 4.01 is not. In 8.1 s bees leave at about 0, 4 and 8 s, which makes three.
    const Case cases[] = {
        {{4, 0}, false, false, 3},    {{-4, 0}, false, false, 3}, {{-3, 12}, false, false, 3},  // any height
        {{4.01f, 0}, false, false, 0}, {{-4.01f, 0}, false, false, 0},
        {{2, 0}, true, false, 0},     // authored dead
        {{2, 0}, false, true, 0},     // a boss-fight home waits for a wall
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("hero at " + std::to_string(c.hero.x) + ", " + std::to_string(c.hero.y));
        engine->ClearScene();
        BuildLevel();
        // Without a body the home stays at height 20.
        BeeHomeControl* home = MakeBeeHome({0, 20, 0}, c.isInBoss);
        home->isDie = c.isDie;
        PlaceHero({c.hero.x, 20 + c.hero.y, 0});
        Step(Frames(8.1f));
        EXPECT_EQ(Bees(), c.bees);
    }
}

// A home stands where the level put it: the hero running into it for two seconds never shifts it, and one
// placed above the ground still settles onto it.
TEST_F(KindsTest, BeeHomeIsNotPushedAlongByTheHero) {
    BuildLevel();
    // The home is 1.15 high, so resting on the ground at 0 puts its middle at 0.575. It needs a
    // real body here, both to fall and to be something the hero could push.
    BeeHomeControl* home = MakeBeeHome({2, 1.5f, 0}, false, true);
    PlaceHero({0, 0, 0});
    Step(30);
    EXPECT_NEAR(home->transform().position().y, 0.575f, 0.02f) << "settled on the ground";
    hero->MoveRightDown();
    Step(120);
    EXPECT_NEAR(home->transform().position().x, 2.f, 0.002f);
    // Guards the check above: a hero who had not moved would leave the home in place too. The
    // home's left side is at 1.5.
    EXPECT_GT(heroObject->transform().position().x, 0.5f) << "the hero did reach the home";
}

TEST_F(KindsTest, BeeHomeWaitsFourSecondsBetweenBees) {
    MakeBeeHome({0, 20, 0}, false);
    PlaceHero({2, 20, 0});
    Step(1);
    EXPECT_EQ(Bees(), 1) << "the first at once";
    Step(Frames(3.95f));
    // Just short of four seconds after the first bee; the 0.1 s that follows crosses the limit.
    EXPECT_EQ(Bees(), 1);
    Step(Frames(0.1f));
    EXPECT_EQ(Bees(), 2);
}

TEST_F(KindsTest, BulletKillsAPlainBeeHomeAndPassesABossFightOne) {
    for (bool isInBoss : {false, true}) {
        SCOPED_TRACE(isInBoss ? "boss fight" : "plain");
        engine->ClearScene();
        BuildLevel();
        BeeHomeControl* home = MakeBeeHome({5, 20, 0}, isInBoss);
        // The hero is 30 units away, so no bee is released and the bullet is the sole event.
        PlaceHero(kFar);
        Step(1);
        const int kills0 = Kills();
        GameObject* bullet = MakeBullet({5, 20, 0});
        Step(3);
        EXPECT_EQ(bullet->activeSelf(), isInBoss) << "a boss-fight home lets it fly on";
        EXPECT_EQ(Kills() - kills0, isInBoss ? 0 : 1);
        EXPECT_EQ(home->isDie, !isInBoss);
        EXPECT_EQ(ColliderOf(home)->isTrigger, !isInBoss);
    }
}

TEST_F(KindsTest, BossFightBeeHomeOnAWallBlinksFiveTimesReleasesTwoBeesAndSwitchesOff) {
    // The top of the wall is at 1, so the home falls from 3 and lands with its middle near 1.575.
    // The hero is out of range, so the bees counted below come from the landing.
    MakeBlock("wall", {10, 0.5f}, {4, 1});
    BeeHomeControl* home = MakeBeeHome({10, 3, 0}, true, true);
    auto* sprite = home->GetComponent<SpriteRenderer>();
    PlaceHero(kFar);
    int reds = 0, firstBee = -1, secondBee = -1;
    bool wasRed = false;
    for (int frame = 1; frame <= Frames(4.f) && home->gameObject()->activeSelf(); ++frame) {
        Step(1);
        const bool red = sprite->color == Color::Red();
        // Counts changes to red, so a blink that lasts several frames is counted once.
        if (red && !wasRed) ++reds;
        wasRed = red;
        if (Bees() == 1 && firstBee < 0) {
            firstBee = frame;
            EXPECT_EQ(reds, 5) << "the bee comes after the fifth blink";
            EXPECT_EQ(sprite->color, Color::White());
        }
        if (Bees() == 2 && secondBee < 0) secondBee = frame;
    }
    EXPECT_EQ(reds, 5);
    ASSERT_GT(firstBee, 0);
    ASSERT_GT(secondBee, 0);
    EXPECT_NEAR(Seconds(secondBee - firstBee), 1.f, 0.04f);
    EXPECT_FALSE(home->gameObject()->activeSelf());
    // Switching itself off after the second bee is not a kill and must not add to the hero's
    // count.
    EXPECT_EQ(Kills(), 0);

    // The boss may place it again: the next wall runs it all again.
    home->transform().SetPosition({10, 3, 0});
    home->gameObject()->SetActive(true);
    StepUntil([&] { return !home->gameObject()->activeSelf(); }, Frames(4.f));
    // The two bees of the first run are still in the scene, so two more make four.
    EXPECT_EQ(Bees(), 4);
}

// ------------------------------------------------------------------------------------ the spider

TEST_F(KindsTest, SpiderRunsAtFiveUnitsASecondAndRestsAboutASecondAtEachEnd) {
    GameObject* anchor = Make("Anchor", {3, 9, 0});
    // A run longer than a second, so the calls piled up at one end are over when it reaches the other.
    SpiderMonsterController* spider = MakeSpider({3, 5, 0}, 0, 7, anchor);
    PlaceHero(kFar);
    Transform& tf = spider->transform();
    Step(Frames(0.2f));
    EXPECT_NEAR(tf.position().y, 6.f, 0.1f) << "5 units per second up";
    StepUntil([&] { return tf.position().y >= 7.f; }, Frames(1.f));
    const int rest = StepUntil([&] { return tf.position().y < 7.f; }, Frames(2.f));
    EXPECT_NEAR(Seconds(rest), 1.f, 0.08f);
    StepUntil([&] { return tf.position().y <= 0.f; }, Frames(2.f));
    // The wait above ends on the frame that reaches or passes the bound; one more frame lets the
    // clamp put it exactly on minY.
    Step(1);
    EXPECT_FLOAT_EQ(tf.position().y, 0.f) << "held on minY";
    const int restBelow = StepUntil([&] { return tf.position().y > 0.f; }, Frames(2.f));
    EXPECT_NEAR(Seconds(restBelow), 1.f, 0.08f);
    EXPECT_FLOAT_EQ(tf.position().x, 3.f);
}

TEST_F(KindsTest, SpiderRestIsCutShortByCallsStillArrivingFromTheOtherEnd) {
    // A run of 0.4 s: it reaches the bottom while the calls piled up at the top still arrive.
    SpiderMonsterController* spider = MakeSpider({3, 6, 0}, 5, 7, Make("Anchor", {3, 9, 0}));
    PlaceHero(kFar);
    Transform& tf = spider->transform();
    StepUntil([&] { return tf.position().y >= 7.f; }, Frames(1.f));
    StepUntil([&] { return tf.position().y < 7.f; }, Frames(2.f));
    StepUntil([&] { return tf.position().y <= 5.f; }, Frames(1.f));
    Step(1);
    const int rest = StepUntil([&] { return tf.position().y > 5.f; }, Frames(2.f));
    EXPECT_LT(Seconds(rest), 0.8f) << "a second of calls from the top is still arriving";
}

TEST_F(KindsTest, SpiderThreadRunsFromItsAnchorAndPutsEveryLineOnControl) {
    // This rope exists before the spider, so it shows that setting up a thread touches every line
    // with this tag, not just the spider's own.
    GameObject* rope = Make("Line", {});
    rope->SetTag("Line");
    auto* ropeLine = rope->AddComponent<LineRenderer>();
    ropeLine->sortingLayerName = "Ground";
    GameObject* anchor = Make("Anchor", {3, 9, 0});
    SpiderMonsterController* spider = MakeSpider({3, 5, 0}, 5, 5, anchor);  // hangs still
    PlaceHero(kFar);
    Step(1);
    LineRenderer* thread = spider->Line();
    ASSERT_NE(thread, nullptr);
    EXPECT_EQ(thread->gameObject()->tag(), "Line");
    EXPECT_EQ(spider->gameObject()->GetChild(0), thread->gameObject()) << "the thread is its first child";
    EXPECT_EQ(thread->sortingLayerName, "Control");
    EXPECT_EQ(ropeLine->sortingLayerName, "Control") << "the older rope line is re-sorted too";
    EXPECT_FLOAT_EQ(thread->startWidth, 0.05f);
    EXPECT_EQ(thread->material, "rope/segment");
    Step(5);
    const Vec3 p = spider->transform().position();
    EXPECT_EQ(thread->GetPosition(0), anchor->transform().position());
    // The lower end is fixed 0.2 above the spider's origin, here at height 5.2, and the upper end
    // is at the anchor's 9.
    EXPECT_EQ(thread->GetPosition(1), (p + Vec3{0, 0.2f, 0}));
}

TEST_F(KindsTest, ShotSpiderDropsOffItsThreadAndFallsPastMinY) {
    GameObject* anchor = Make("Anchor", {3, 9, 0});
    SpiderMonsterController* spider = MakeSpider({3, 5, 0}, 3, 7, anchor);
    PlaceHero(kFar);
    Step(2);
    // Kept aside because Line() returns a different line after the death.
    GameObject* thread = spider->Line()->gameObject();
    MakeBullet(spider->transform().position());
    StepUntil([&] { return spider->IsDie(); }, 5);
    ASSERT_TRUE(spider->IsDie());
    // Death removes the child at index 0, so the thread must stay the first child; anything placed
    // before it would be removed in its place.
    EXPECT_TRUE(thread->destroyed()) << "its first child goes at once";
    EXPECT_EQ(Kills(), 1);
    EXPECT_TRUE(ColliderOf(spider)->isTrigger);
    Step(1);
    EXPECT_NE(spider->Line(), nullptr) << "a new, idle line";
    EXPECT_NE(spider->Line()->gameObject(), thread);
    Step(Frames(1.f));
    EXPECT_LT(spider->transform().position().y, 3.f) << "the clamp no longer holds it";
    EXPECT_FALSE(spider->gameObject()->destroyed());
    // The body is still there about one second after death and gone half a second later.
    Step(Frames(0.5f));
    EXPECT_TRUE(spider->gameObject()->destroyed());
}

// ------------------------------------------------------------------------------------ the tree

TEST_F(KindsTest, TreeBobsMirrorsEveryThreeTenthsAndDyingStaysInItsRange) {
    TreeMonsterController* tree = MakeTree({5, 3, 0}, 2, 4);
    PlaceHero(kFar);
    Transform& tf = tree->transform();
    // From 3 it rises to 3.7, still below maxY = 4, so no turn disturbs the measurement.
    Step(Frames(1.f));
    EXPECT_NEAR(tf.position().y, 3.7f, 0.03f) << "0.7 units per second";
    // Mirrored by its scale, never turned.
    int flips = 0;
    float sign = tf.localScale().x;
    // At 0.3 s a flip, 1.5 s holds five. Four is accepted because the window may open just after
    // one flip and close just before another.
    for (int i = 0; i < Frames(1.5f); ++i) {
        Step(1);
        if (tf.localScale().x != sign) ++flips;
        sign = tf.localScale().x;
        EXPECT_EQ(tf.rotation(), Quat::Identity());
    }
    EXPECT_GE(flips, 4);
    EXPECT_LE(flips, 5);

    MakeBullet(tf.position());
    StepUntil([&] { return tree->IsDie(); }, 5);
    ASSERT_TRUE(tree->IsDie());
    EXPECT_EQ(Kills(), 1);
    Step(Frames(1.2f));
    // Unlike the spider, the tree keeps its height limits while it dies.
    EXPECT_GE(tf.position().y, 2.f) << "sinks no lower than minY";
}

// ------------------------------------------------------------------------------------ the mud monster

TEST_F(KindsTest, CrawlingMudMonsterCirclesItsRectangleClockwiseAtItsOwnPace) {
    GameObject* parent = Make("Rock", {10, 5, 0});
    // speed is for the line walk only.
    MudMonsterController* mud = MakeMud({1, 0, 0}, {0, 0}, {2, 1}, false, 5, parent);
    PlaceHero(kFar);
    Transform& tf = mud->transform();
    Step(Frames(0.5f));
    EXPECT_NEAR(tf.localPosition().x, 0.6f, 0.02f) << "0.8 units per second, to the left";
    std::string sides;
    // Names the side of the rectangle the monster is on. Corners and points inside give '.', so
    // frames spent turning a corner add nothing to the recorded path.
    auto side = [&] {
        const Vec3 p = tf.localPosition();
        const float e = 1e-3f;
        if (p.y <= e && p.x > e && p.x < 2 - e) return 'B';
        if (p.x <= e && p.y > e && p.y < 1 - e) return 'L';
        if (p.y >= 1 - e && p.x > e && p.x < 2 - e) return 'T';
        if (p.x >= 2 - e && p.y > e && p.y < 1 - e) return 'R';
        return '.';
    };
    // The outline of a 2 by 1 rectangle is 6 units long, so 7.5 s at 0.8 units a second is one
    // full lap that ends on the bottom side again.
    for (int i = 0; i < Frames(7.5f); ++i) {
        Step(1);
        const char s = side();
        if (s != '.' && (sides.empty() || sides.back() != s)) sides.push_back(s);
    }
    EXPECT_EQ(sides, "BLTRB");
}

TEST_F(KindsTest, MudMonsterInsideItsRectangleStopsAtMinX) {
    // At y = 0.5 it is on neither the bottom nor the top, so it walks left across the middle and
    // reaches minX after 1.25 s, without meeting a corner.
    MudMonsterController* mud = MakeMud({1, 0.5f, 0}, {0, 0}, {2, 1}, false);
    PlaceHero(kFar);
    Step(Frames(3.f));
    // Each frame the clamp puts it back on minX and it steps off again, no further.
    const float step = 0.8f * Seconds(1);
    for (int i = 0; i < 30; ++i) {
        Step(1);
        const Vec3 p = mud->transform().localPosition();
        EXPECT_NEAR(p.x, -step, 1e-5f);
        EXPECT_FLOAT_EQ(p.y, 0.5f);
    }
    EXPECT_EQ(mud->transform().rotation(), Quat::Identity()) << "only a corner turns it";
}

TEST_F(KindsTest, MudMonsterOnALineWalksToAndFroAtItsDefaultSpeed) {
    MudMonsterController* mud = MakeMud({5, 0.5f, 0}, {4, 0}, {6, 0}, true, 0);
    PlaceHero(kFar);
    Transform& tf = mud->transform();
    Step(Frames(0.5f));
    EXPECT_NEAR(tf.position().x, 4.6f, 0.02f) << "speed 0 becomes 0.8";
    // From 4.6 the remaining 0.6 takes 0.75 s, within the limit of one second. Half a second back
    // then gives about 4.4.
    StepUntil([&] { return tf.position().x <= 4.f; }, Frames(1.f));
    Step(Frames(0.5f));
    EXPECT_GT(tf.position().x, 4.3f) << "turned at minX";
    // The sign is dropped because y = 1 and y = -1 describe the same half turn.
    EXPECT_NEAR(std::fabs(tf.rotation().y), 1.f, 1e-6f);
}

// ------------------------------------------------------------------------------------ the ball

TEST_F(KindsTest, BallStepsAndPulsesAFixedAmountEachFrame) {
    BallMonsterController* ball = MakeBall({5, 3, 0}, 3, 3.5f, 0.1f);
    PlaceHero(kFar);
    Transform& tf = ball->transform();
    Step(1);
    EXPECT_NEAR(tf.position().y, 3.1f, 1e-5f);
    EXPECT_NEAR(tf.localScale().x, 0.985f, 1e-6f) << "starts by shrinking";
    float smallest = 1, largest = 0;
    // The scale changes by 0.015 a frame, so the way between 1 and 0.7 takes 20 frames and 60
    // frames cover it in both directions. The tolerance below allows one step past a limit.
    for (int i = 0; i < 60; ++i) {
        Step(1);
        smallest = std::min(smallest, tf.localScale().x);
        largest = std::max(largest, tf.localScale().x);
        // It steps once past a bound before it turns back.
        EXPECT_GE(tf.position().y, 2.9f - 1e-4f);
        // With a step of 0.1 and bounds of 3 and 3.5, one step too far gives 2.9 and 3.6.
        EXPECT_LE(tf.position().y, 3.6f + 1e-4f);
    }
    EXPECT_NEAR(smallest, 0.7f, 0.016f);
    EXPECT_NEAR(largest, 1.f, 0.016f);
}

TEST_F(KindsTest, PerFrameMoversCoverDistanceInProportionToTheFrameRate) {
    for (double fps : {30.0, 60.0, 120.0}) {
        SCOPED_TRACE(std::to_string(fps) + " fps");
        engine->ClearScene();
        BuildLevel();
        frameDt = 1.0 / fps;
        // The wide bounds keep the bat from turning within the second, and the three movers start
        // 10 units apart in height so that they do not meet.
        BatMonsterController* bat = MakeBat({0, 10, 0}, -1000, 1000, 0, 100, 0.01f, 0);
        AmazingMonster* ambush = MakeAmbush({0, 20, 0}, true);
        BallMonsterController* ball = MakeBall({0, 30, 0}, 30, 1000, 0.01f);
        PlaceHero(kFar);
        Step(static_cast<int>(fps));  // one second
        const float frames = static_cast<float>(fps);
        EXPECT_NEAR(bat->transform().position().x, -0.01f * frames, 1e-3f);
        EXPECT_NEAR(ambush->transform().position().x, -0.25f * frames, 1e-3f);
        EXPECT_NEAR(ball->transform().position().y, 30 + 0.01f * frames, 1e-3f);
    }
}

TEST_F(KindsTest, ShotBallFallsStillHurtsAndCountsEveryBullet) {
    BallMonsterController* ball = MakeBall({5, 3, 0}, 3, 3.5f, 0.02f);
    PlaceHero(kFar);
    Step(1);
    MakeBullet(ball->transform().position());
    StepUntil([&] { return Kills() == 1; }, 5);
    // The ball has no death flag, so the kill counter is the sign that the bullet hit.
    ASSERT_EQ(Kills(), 1);
    EXPECT_TRUE(ColliderOf(ball)->isTrigger);
    MakeBullet(ball->transform().position());
    StepUntil([&] { return Kills() == 2; }, 5);
    EXPECT_EQ(Kills(), 2) << "no isDie: a second bullet kills it again";
    // The hero is put just under the ball after both kills, so a lost hit point shows that a shot
    // ball is still dangerous.
    PlaceHero(ball->transform().position() + Vec3{0, -0.3f, 0});
    StepUntil([&] { return game->Blood() < 3; }, 5);
    EXPECT_EQ(game->Blood(), 2);
    Step(Frames(0.5f));
    EXPECT_LT(ball->transform().position().y, 3.f);
    const float scale = ball->transform().localScale().x;
    // One frame is enough, since each frame changes the scale by a fixed step.
    Step(1);
    EXPECT_NE(ball->transform().localScale().x, scale) << "still pulsing while it falls";
}

}  // namespace
}  // namespace fh::test
