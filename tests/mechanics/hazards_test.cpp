// The pieces that act on the real hero: riding platforms, the spring, the crusher, the axe and the saw.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "mechanics/AxeController.h"
#include "mechanics/BridgeControl.h"
#include "mechanics/BrigdeController.h"
#include "mechanics/RamieController.h"
#include "mechanics/SawController.h"
#include "mechanics/SpringController.h"
#include "mechanics/Translate.h"
#include "mechanics/TranslateControl.h"
#include "platform/core/time.h"
#include "tests/support/level_fixture.h"

namespace fh::test {
namespace {

class HeroMechanicsTest : public LevelTest {
protected:
    void Build(Vec3 heroStart) {
        engine->ClearScene();
        LevelOptions o;
        o.heroStart = heroStart;
        BuildLevel(o);
        Step();
    }
    Vec3 HeroPos() const { return heroObject->transform().position(); }

    /// A solid plank 3 wide with its top 0.25 above pos, and a ride zone tagged "Bridge" on top of it.
    GameObject* MakePlank(const std::string& name, Vec3 pos, bool zoneOnPlank = false) {
        GameObject* plank = MakeGround({pos.x, pos.y}, {3, 0.5f}, name);
        GameObject* zoneObject = plank;
        if (!zoneOnPlank) {
            zoneObject = Make("Ride zone", {}, plank);
            zoneObject->transform().SetLocalPosition({0, 0.5f, 0});
        }
        zoneObject->SetTag("Bridge");
        auto* zone = zoneObject->AddComponent<BoxCollider2D>();
        zone->isTrigger = true;
        zone->size = {2.8f, 0.6f};
        if (zoneOnPlank) zone->offset = {0, 0.5f};
        return plank;
    }
};

// The hero is parented under the ride zone while inside it: moving the plank carries the hero's transform,
// and the body follows the transform at the next step, so the hero neither lags, bounces nor slides.
TEST_F(HeroMechanicsTest, HeroRidesEveryKindOfPlatformWithoutSlidingOrBouncing) {
    struct Case {
        const char* kind;
        std::function<void(GameObject* plank, Vec3 at)> attach;
        float seconds;
    };
    const Case cases[] = {
        {"horizontal shuttle",
         [](GameObject* p, Vec3 at) {
             auto* c = p->AddComponent<TranslateControl>();
             c->minX = at.x - 1.5f;
             c->maxX = at.x + 1.5f;
         },
         3.f},
        {"vertical shuttle",
         [](GameObject* p, Vec3 at) {
             auto* c = p->AddComponent<Translate>();
             c->minY = at.y;
             c->maxY = at.y + 1.f;
         },
         3.f},
        {"swinging platform",
         [this](GameObject* p, Vec3 at) {
             auto* c = p->AddComponent<BridgeControl>();
             c->startPos = Make("Anchor A", at);
             c->endPos = Make("Anchor B", at + Vec3{6, 0, 0});
         },
         3.f},
        {"sinking bridge", [](GameObject* p, Vec3) { p->AddComponent<BrigdeController>(); }, 1.f},
    };
    for (const Case& c : cases) {
        const Vec3 at{5, 4, 0};
        Build(at + Vec3{0, 0.3f, 0});
        GameObject* plank = MakePlank("Plank", at, std::string(c.kind) == "sinking bridge");
        c.attach(plank, at);
        ASSERT_LE(StepUntil([&] { return heroObject->parent() != nullptr; }, 60), 60) << c.kind;
        SettleOnGround();
        const Vec3 offset0 = HeroPos() - plank->transform().position();
        float worst = 0;
        float travelled = 0;
        Vec3 last = plank->transform().position();
        const int frames = static_cast<int>(c.seconds * 60);
        for (int i = 0; i < frames; ++i) {
            Step();
            ASSERT_NE(heroObject->parent(), nullptr) << c.kind << ": fell off after " << i << " frames";
            const Vec3 offset = HeroPos() - plank->transform().position();
            worst = std::max(worst, Vec3::Distance(offset, offset0));
            travelled += Vec3::Distance(plank->transform().position(), last);
            last = plank->transform().position();
        }
        EXPECT_GT(travelled, 0.9f) << c.kind << " should have moved";
        EXPECT_LT(worst, 0.01f) << c.kind << ": the hero drifted on the platform";
    }
}

TEST_F(HeroMechanicsTest, SinkingBridgeStopsWhereTheHeroLeavesIt) {
    const Vec3 at{5, 4, 0};
    Build(at + Vec3{0, 0.3f, 0});
    GameObject* plank = MakePlank("Bridge", at, true);
    auto* bridge = plank->AddComponent<BrigdeController>();
    StepUntil([&] { return bridge->IsMove(); }, 60);
    const float y0 = plank->transform().position().y;
    Step(30);
    EXPECT_NEAR(plank->transform().position().y, y0 - 1.f, 0.05f) << "sinks at 2 per second";
    heroObject->transform().SetPosition({-5, 0.05f, 0});
    StepUntil([&] { return !bridge->IsMove(); }, 10);
    EXPECT_EQ(heroObject->parent(), nullptr);
    const float left = plank->transform().position().y;
    Step(60);
    EXPECT_EQ(plank->transform().position().y, left) << "never rises again";
}

class SpringTest : public HeroMechanicsTest {
protected:
    /// The spring's box hangs below its origin, so squashing it keeps the top, and the hero on it, in place.
    SpringController* MakeSpring(Vec3 top, Vec3 scale = {1, 1, 1}) {
        GameObject* s = Make("Spring", top);
        s->transform().SetLocalScale(scale);
        auto* box = s->AddComponent<BoxCollider2D>();
        box->size = {1, 1};
        box->offset = {0, -0.5f};
        return s->AddComponent<SpringController>();
    }
};

TEST_F(SpringTest, FiresOnTheThirdFrameOfContact) {
    Build({3, 1.02f, 0});
    SpringController* spring = MakeSpring({3, 1, 0});
    ASSERT_LE(StepUntil([&] { return spring->IsSpring(); }, 30), 30);
    EXPECT_EQ(spring->transform().localScale().y, 1.f - 0.1f);
    Step();
    EXPECT_TRUE(spring->IsSpring());
    EXPECT_FLOAT_EQ(spring->transform().localScale().y, 0.8f);
    Step();
    EXPECT_FALSE(spring->IsSpring()) << "the third squash lands below 0.7 and fires";
    EXPECT_EQ(spring->transform().localScale().y, 1.f);
    const float before = heroBody->velocity().y;
    StepUntil([&] { return heroBody->velocity().y > before + 1; }, 3);
    EXPECT_NEAR(heroBody->velocity().y - before, 800.f * 0.02f, 0.5f) << "a force of 800 for one step";
    StepUntil([&] { return heroBody->velocity().y < 0; }, 120);
    EXPECT_GT(HeroPos().y, 6.f) << "thrown well above the spring";
}

// The big throw (the take-off plus the spring's 16 units/s) has a window a thumb can hit: a jump pressed from
// a quarter second before the throw (so a little before landing) through the squash, or within a tenth of a
// second after it. Presses are given in frames from the frame the hero lands on the spring; the hero drops onto
// it with its air jump spent, so an early press does nothing but count.
TEST_F(SpringTest, AJumpPressedAroundTheLandingGivesTheBigThrow) {
    struct Case { const char* when; int pressAt; bool big; };
    // Landing is frame 0 and the throw comes on frame 2.
    for (const Case c : {Case{"no jump", 999, false}, Case{"half a second before landing", -30, false},
                         Case{"9 frames before landing", -9, true}, Case{"on landing", 0, true},
                         Case{"during the squash", 1, true}, Case{"5 frames after the throw", 7, true},
                         Case{"15 frames after the throw", 17, false}}) {
        Build({3, 3.f, 0});
        SpringController* spring = MakeSpring({3, 1, 0});
        hero->Jump();  // the air jump, spent at once
        int frame = -StepUntil([&] { return spring->IsSpring(); }, 200);  // frames before landing, counted below
        // Replay the same drop with the press at its frame (the level is rebuilt the same every time).
        Build({3, 3.f, 0});
        spring = MakeSpring({3, 1, 0});
        hero->Jump();
        float fastest = 0;
        for (frame = frame + 1; frame <= 40; ++frame) {
            if (frame == c.pressAt) Press(Key::Up);
            Step();
            if (frame == c.pressAt + 1) Release(Key::Up);
            if (frame >= 0) fastest = std::max(fastest, heroBody->velocity().y);
        }
        Release(Key::Up);
        if (c.big) {
            // A late press starts from what gravity has left of the throw: up to 2 less.
            EXPECT_GT(fastest, 13.f + 16.f - 2.f) << c.when;
            EXPECT_LT(fastest, 13.f + 16.f + 0.5f) << c.when;
        } else {
            EXPECT_LT(fastest, 17.f) << c.when;
            EXPECT_GT(fastest, 15.f) << c.when << ": the spring still throws";
        }
    }
}

TEST_F(SpringTest, LeftEarlyItStaysSquashedUntilNormalScale) {
    Build({3, 1.02f, 0});
    SpringController* spring = MakeSpring({3, 1, 0}, {1.5f, 1, 1});
    StepUntil([&] { return spring->IsSpring(); }, 30);
    heroObject->transform().SetPosition({-5, 0.05f, 0});
    StepUntil([&] { return !spring->IsSpring(); }, 10);
    const double left = Time::timeAsDouble();
    const float squashed = spring->transform().localScale().y;
    EXPECT_LT(squashed, 0.95f);
    StepUntil([&] { return Time::timeAsDouble() - left >= 0.45; }, 60);
    EXPECT_EQ(spring->transform().localScale().y, squashed) << "no frame update while the hero is away";
    StepUntil([&] { return spring->transform().localScale().y == 1.f; }, 10);
    EXPECT_NEAR(Time::timeAsDouble() - left, 0.5, 2.0 / 60);
    EXPECT_EQ(spring->transform().localScale(), (Vec3{1, 1, 1})) << "NormalScale resets every axis";
}

TEST_F(HeroMechanicsTest, CrusherKillsTheHeroUnlessUndying) {
    for (const bool undying : {false, true}) {
        Build({0, 0, 0});
        SettleOnGround();
        if (undying) hero->HasItem("ItemUnDying");
        GameObject* c = Make("Crusher", {0, 1.6f, 0});
        c->SetTag("Ramie");
        c->AddComponent<BoxCollider2D>()->size = {1, 1};
        auto* crusher = c->AddComponent<RamieController>();
        crusher->minY = 1.0f;  // its bottom reaches into the hero's head
        crusher->maxY = 1.6f;
        StepUntil([&] { return hero->IsDead(); }, 240);
        EXPECT_EQ(hero->IsDead(), !undying) << (undying ? "undying" : "normal");
    }
}

TEST_F(HeroMechanicsTest, AxeKnocksRightAndSawKnocksLeftUnlessUndying) {
    struct Case {
        bool axe;
        bool undying;
    };
    for (const Case c : {Case{true, false}, Case{false, false}, Case{true, true}, Case{false, true}}) {
        const char* what = c.axe ? "axe" : "saw";
        Build({0, 0, 0});
        SettleOnGround();
        if (c.undying) hero->HasItem("ItemUnDying");
        // Both sit to the hero's right: the knock-back direction is the hazard's, not the side it is met from.
        GameObject* h = Make(what, {0.4f, 0.5f, 0});
        auto* blade = h->AddComponent<BoxCollider2D>();
        blade->isTrigger = true;
        blade->size = {0.6f, 0.6f};
        if (c.axe) h->AddComponent<AxeController>()->fixedPoint = Make("Pivot", {0.4f, 3, 0});
        else h->AddComponent<SawController>();
        Step(3);
        if (c.undying) {
            EXPECT_EQ(heroObject->tag(), "Player") << what;
            EXPECT_EQ(game->Blood(), 3) << what;
            continue;
        }
        EXPECT_EQ(heroObject->tag(), "Bleed") << what;
        EXPECT_EQ(game->Blood(), 2) << what;
        EXPECT_NEAR(heroBody->velocity().x, c.axe ? 7.f : -7.f, 1.f) << what;
    }
}

}  // namespace
}  // namespace fh::test
