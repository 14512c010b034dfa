/*
 * Checks what hurts, kills or strengthens the hero and when each effect wears off. Tests note the
 * game clock, cause a hit or a pickup, then step to chosen moments just before and after a change
 * is due. Hits and items are mostly given by direct calls, while the contact tests place tagged
 * colliders on the hero and let physics report them. Time advances in 60 fps frames, so every
 * delay ends on a frame boundary.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/time.h"
#include "tests/support/level_fixture.h"

namespace fh::test {
namespace {

using State = PlayerController::State;

class DamageTest : public LevelTest {
protected:
    // Tests with several cases also call this after ClearScene, so that each case starts from a
    // fresh hero standing on the ground.
    void SetUp() override {
        BuildLevel();
        Step();
        SettleOnGround();
    }
    /// Steps until the game clock has run `seconds` past `from`.
    void StepTo(double from, double seconds) {
        while (Time::timeAsDouble() - from < seconds - 1e-6) Step();
    }
    // Half a unit above the hero's origin the box overlaps its body, so the next physics step
    // reports the touch. The trigger flag chooses between a trigger event and a solid contact.
    GameObject* MakeTouching(const std::string& name, const std::string& tag, bool trigger) {
        GameObject* o = Make(name, heroObject->transform().position() + Vec3{0, 0.5f, 0});
        o->SetTag(tag);
        auto* box = o->AddComponent<BoxCollider2D>();
        box->size = {0.5f, 0.5f};
        box->isTrigger = trigger;
        return o;
    }
};

TEST_F(DamageTest, HitKnocksBackBlinksAndRecoversOnItsTimetable) {
    // The sign of the direction is the side the hero is thrown to. A force of 350 over one physics
    // step of 0.02 s on mass 1 gives a speed of 7.
    struct Case { int direction; float vx; };
    for (const Case c : {Case{1, 7.f}, Case{-1, -7.f}}) {
        engine->ClearScene();
        SetUp();
        // Forgets earlier sounds, so the count below covers this hit alone.
        audioSystem->ClearPlayed();
        const double t0 = Time::timeAsDouble();
        hero->Bleed(c.direction);
        EXPECT_EQ(Played("bleed"), 1);
        EXPECT_EQ(bloodEffect->transform().position(), (heroObject->transform().position() + Vec3{0, 0.5f, 0}));
        EXPECT_TRUE(hero->IsBleed());
        EXPECT_TRUE(heroAnimator->GetBool("isBleed"));
        EXPECT_EQ(heroObject->tag(), "Bleed");
        EXPECT_EQ(heroObject->layer(), kHurtLayer);
        EXPECT_EQ(hero->StatePlayer(), State::bleed);
        EXPECT_EQ(game->Blood(), 2);
        // A frame of 1/60 s is shorter than a physics step of 0.02 s, so the push may need more
        // than one frame to show.
        StepUntil([&] { return physics->stepCount() > 0 && heroBody->velocity().x != 0.f; }, 3);
        EXPECT_NEAR(heroBody->velocity().x, c.vx, 0.2f) << "350 units of force on a body of mass 1";

        StepTo(t0, 0.05f);
        EXPECT_EQ(heroSprite->color, Color::Red()) << "blinking red";
        // Stops at frame 23, one before the recovery at frame 24 (0.4 s), which pins the change to
        // a single frame.
        StepTo(t0, 0.38f);
        EXPECT_EQ(hero->StatePlayer(), State::bleed);
        StepTo(t0, 0.4f);
        EXPECT_EQ(hero->StatePlayer(), State::normal);
        EXPECT_FALSE(hero->IsBleed());
        EXPECT_FALSE(heroAnimator->GetBool("isBleed"));
        // The same squeeze for the tag and layer: frame 65 is still hurt, frame 66 (1.1 s) is
        // restored.
        StepTo(t0, 1.08f);
        EXPECT_EQ(heroObject->tag(), "Bleed") << "still untouchable";
        EXPECT_EQ(heroObject->layer(), kHurtLayer);
        StepTo(t0, 1.1f);
        EXPECT_EQ(heroObject->tag(), "Player");
        EXPECT_EQ(heroObject->layer(), kHeroLayer);
        StepTo(t0, 1.4f);  // 40 waits of 0.02 s, two 60 fps frames each
        EXPECT_EQ(heroSprite->color, Color::White()) << "the blink ends untinted";
    }
}

TEST_F(DamageTest, SecondHitInsideRecoveryDoesNotDelayTheFirstRestore) {
    const double t0 = Time::timeAsDouble();
    hero->Bleed(1);
    // The second hit falls after the look has cleared at 0.4 s but before the tag returns at 1.1
    // s. Its own restore comes at 1.6 s and must find nothing left to change.
    StepTo(t0, 0.5f);
    hero->Bleed(-1);  // a chicken bullet does not care about the tag
    EXPECT_EQ(game->Blood(), 1);
    StepTo(t0, 1.1f);
    EXPECT_EQ(heroObject->tag(), "Player") << "the first hit's recovery still restores at 1.1 s";
    EXPECT_EQ(heroObject->layer(), kHeroLayer);
    StepTo(t0, 1.6f);
    EXPECT_EQ(heroObject->tag(), "Player");
}

TEST_F(DamageTest, LastHitKillsOnTheHeroLayerAndDeadHeroTakesNoMoreHits) {
    game->SetBlood(1);
    const double t0 = Time::timeAsDouble();
    hero->Bleed(1);
    EXPECT_TRUE(hero->IsDead());
    EXPECT_EQ(heroObject->layer(), kHeroLayer) << "the dying hero keeps its layer";
    // As a trigger the collider no longer rests on the ground, so the dead hero can drop out of
    // the level.
    EXPECT_TRUE(heroCollider->isTrigger);
    EXPECT_EQ(heroBody->gravityScale, 3.f);
    audioSystem->ClearPlayed();
    // Neither a further hit nor a stomp may act on a dead hero: no sound is played and the blood
    // stays at 0 instead of going to -1.
    hero->Bleed(1);
    hero->KillBoss();
    EXPECT_EQ(Played("bleed"), 0);
    EXPECT_EQ(game->Blood(), 0);
    // The hit's recovery still runs: the look clears at 0.4 s and the tag returns at 1.1 s though the hero stays dead.
    StepTo(t0, 1.1f);
    EXPECT_FALSE(hero->IsBleed());
    EXPECT_EQ(heroObject->tag(), "Player");
    EXPECT_TRUE(hero->IsDead());

    // The respawn has to undo each change death made to the body, or the hero would fall through
    // the ground it returns to.
    hero->PlayerRespawn();
    EXPECT_FALSE(hero->IsDead());
    EXPECT_FALSE(heroCollider->isTrigger);
    EXPECT_FALSE(heroBody->isKinematic());
    EXPECT_EQ(heroBody->gravityScale, HeroBody::kGravityScale) << "the respawn gives back the body's own gravity";
    EXPECT_EQ(hero->StatePlayer(), State::normal);
}

TEST_F(DamageTest, StompBouncesTheHeroUp) {
    hero->KillBoss();
    // Two frames last 0.033 s, enough for at least one physics step to apply the force. 400 x 0.02
    // s gives a speed of 8, and gravity can only lower it, hence the range from 7 to 8.
    Step(2);
    EXPECT_GT(heroBody->velocity().y, 7.f);
    EXPECT_LE(heroBody->velocity().y, 8.f) << "400 units of force on a body of mass 1";
}

TEST_F(DamageTest, PowerUpsAreGrantedByExactItemName) {
    struct Case { const char* item; bool boot, magnet, undying; };
    // The names differ in what they accept: the boot needs the "(Clone)" ending, undying must not
    // have it, and the magnet works either way.
    for (const Case c : {Case{"ItemBoot(Clone)", true, false, false}, Case{"ItemBoot", false, false, false},
                         Case{"ItemMagnet", false, true, false}, Case{"ItemMagnet(Clone)", false, true, false},
                         Case{"ItemUnDying", false, false, true}, Case{"ItemUnDying(Clone)", false, false, false},
                         Case{"Coin", false, false, false}}) {
        engine->ClearScene();
        SetUp();
        // Cleared for each case, so an "Undying" line logged by an earlier case can't satisfy this
        // one.
        Debug::Clear();
        hero->HasItem(c.item);
        EXPECT_EQ(hero->IsBoot(), c.boot) << c.item;
        EXPECT_EQ(hero->Speed(), c.boot ? 7.f : 5.f) << c.item;
        EXPECT_EQ(hero->IsMagnet(), c.magnet) << c.item;
        EXPECT_EQ(magnet->activeSelf(), c.magnet) << c.item;
        EXPECT_EQ(hero->IsUnDying(), c.undying) << c.item;
        EXPECT_EQ(Debug::Contains("Undying"), c.undying) << c.item;
    }
}

TEST_F(DamageTest, PowerUpEndsWithItsFirstTimerEvenWhenPickedUpTwice) {
    // The check takes the hero as an argument because SetUp builds a new one for each case.
    struct Case { const char* item; double seconds; std::function<bool(PlayerController*)> active; };
    // The undying blink is 400 waits of 0.02 s; at 60 fps each lasts two frames.
    const double undying = 400 * 2 / 60.0;
    for (const Case& c : {Case{"ItemBoot(Clone)", 10.0, [](PlayerController* h) { return h->IsBoot(); }},
                          Case{"ItemMagnet", 10.0, [](PlayerController* h) { return h->IsMagnet(); }},
                          Case{"ItemUnDying", undying, [](PlayerController* h) { return h->IsUnDying(); }}}) {
        engine->ClearScene();
        SetUp();
        const double t0 = Time::timeAsDouble();
        hero->HasItem(c.item);
        // The second pickup comes halfway. If it restarted a 10 s timer, the effect would last
        // until 15 s and still be on at 10.05 s.
        StepTo(t0, c.seconds / 2);
        hero->HasItem(c.item);
        StepTo(t0, c.seconds - 0.05);
        EXPECT_TRUE(c.active(hero)) << c.item;
        StepTo(t0, c.seconds + 0.05);
        EXPECT_FALSE(c.active(hero)) << c.item << " must end with the first pickup's timer";
    }
}

TEST_F(DamageTest, HitDuringBootRecoversButTheBootStillEndsTenSecondsAfterPickup) {
    const double t0 = Time::timeAsDouble();
    hero->HasItem("ItemBoot(Clone)");
    EXPECT_EQ(hero->StatePlayer(), State::boot);
    StepTo(t0, 2.0);
    hero->Bleed(-1);
    EXPECT_EQ(hero->StatePlayer(), State::bleed);
    StepTo(t0, 2.45);
    // The recovery at 2.4 s sets the state to normal, not back to boot, though the boot still
    // works. IsBoot tells whether it is active; the state doesn't.
    EXPECT_EQ(hero->StatePlayer(), State::normal);
    EXPECT_TRUE(hero->IsBoot());
    EXPECT_EQ(hero->Speed(), 7.f);
    StepTo(t0, 10.05);
    EXPECT_FALSE(hero->IsBoot());
    EXPECT_EQ(hero->Speed(), 5.f);
}

TEST_F(DamageTest, BootRaisesTheTakeOffForItsWholeDuration) {
    const double t0 = Time::timeAsDouble();
    hero->HasItem("ItemBoot(Clone)");
    // Jumps at half time, so the higher take-off is shown to last beyond the moment of pickup.
    StepTo(t0, 5.0);
    EXPECT_EQ(hero->JumpForce(), 15.f);
    Press(Key::Up);
    Step();
    Release(Key::Up);
    EXPECT_EQ(heroBody->velocity().y, 15.f);
    SettleOnGround();
    StepTo(t0, 10.1);
    EXPECT_EQ(hero->JumpForce(), 13.f);
}

TEST_F(DamageTest, ContactsWithTaggedObjects) {
    // A chicken bullet always pushes right and is destroyed.
    GameObject* bullet = MakeTouching("Chicken bullet", "ChickenBullet", true);
    // The hero starts with 3 blood, so the first drop below 3 marks the bullet's contact.
    StepUntil([&] { return game->Blood() < 3; }, 10);
    EXPECT_EQ(game->Blood(), 2);
    Step();
    // The pointer may still be read because destroyed objects are kept until the scene ends.
    EXPECT_TRUE(bullet->destroyed());
    StepUntil([&] { return heroBody->velocity().x > 0.f; }, 3);
    EXPECT_GT(heroBody->velocity().x, 5.f);

    // A rideable platform carries the hero while inside its trigger.
    GameObject* platform = MakeTouching("Platform", "Bridge", true);
    StepUntil([&] { return heroObject->parent() == platform; }, 5);
    EXPECT_EQ(heroObject->parent(), platform);
    platform->transform().SetPosition({40, 20, 0});
    StepUntil([&] { return heroObject->parent() == nullptr; }, 10);
    EXPECT_EQ(heroObject->parent(), nullptr) << "leaving the trigger detaches the hero";
}

TEST_F(DamageTest, CrusherKillsUnlessUndying) {
    for (bool undying : {true, false}) {
        engine->ClearScene();
        SetUp();
        if (undying) hero->HasItem("ItemUnDying");
        MakeTouching("Crusher", "Ramie", false);
        // Five frames are 0.083 s, or about four physics steps, enough for the solid contact to be
        // reported.
        Step(5);
        EXPECT_EQ(hero->IsDead(), !undying) << (undying ? "undying" : "normal");
    }
}

TEST_F(DamageTest, GameOverTriggerEndsThePlayOnce) {
    GameObject* pit = MakeTouching("Pit", "Game Over", true);
    StepUntil([&] { return game->isGameOver; }, 5);
    EXPECT_TRUE(game->isGameOver);
    // Each game over logs one "Vibrate", so the count of these lines tells how often it ran.
    EXPECT_EQ(LogCount("Vibrate"), 1);
    heroCollider->SetTrigger(true);  // leave and enter again: no second game over
    pit->transform().SetPosition({30, 30, 0});
    // Three frames cover at least two physics steps, so the exit is noticed before the pit comes
    // back, and so is the new entry after it.
    Step(3);
    pit->transform().SetPosition(heroObject->transform().position());
    Step(3);
    EXPECT_EQ(LogCount("Vibrate"), 1);
}

}  // namespace
}  // namespace fh::test
