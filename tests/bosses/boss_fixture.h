/*
 * Builds a level with a hero, a coin box and one reusable bullet, then assembles a boss on request
 * with its colliders, path points and templates. Hits and touches do not wait for physics: the
 * helpers call the boss's trigger handler directly, so a test decides the exact moment and can
 * land several in one frame. Time passes only when a test steps the engine. The fixture owns the
 * templates that the bosses copy from, so the pointers it hands out last as long as the test.
 */
#pragma once
// Boss arenas built in code on the level shell: the boss with its picture and state machine, its coin box,
// a coin template as assets/templates/Coin.json builds it, and bullets to hit it with.
#include <memory>
#include <set>
#include <string>

#include "bosses/Boss1.h"
#include "bosses/Boss2.h"
#include "bosses/Boss3.h"
#include "bosses/BossLevelManager.h"
#include "pickups/CoinItemController.h"
#include "platform/core/template.h"
#include "platform/physics/collision.h"
#include "tests/support/level_fixture.h"

namespace fh::test {

class BossTest : public LevelTest {
protected:
    // The hero starts at x = 12 and the bullet at (40, 20), away from the default boss positions
    // between x = -6 and -2.
    BossTest() {
        BuildLevel({.heroStart = {12, 0, 0}});
        coinBox = MakePanel("Coin box");
        coinBox->transform().SetPosition({0, 9, 0});
        bullet = Make("Bullet", {40, 20, 0});
        bullet->SetTag("Bullet");
        bulletCollider = bullet->AddComponent<CircleCollider2D>();
        bulletCollider->isTrigger = true;
    }

    // Built on first use and then shared by every boss of the test. The fixture keeps ownership,
    // so callers must not delete it.
    Template* CoinTemplate() {
        if (!coin) {
            coin = std::make_unique<Template>("Coin");
            GameObject* root = coin->root();
            root->SetTag("Item");
            root->AddComponent<SpriteRenderer>();
            auto* box = root->AddComponent<BoxCollider2D>();
            box->isTrigger = true;
            box->size = {0.6f, 0.6f};
            root->AddComponent<CoinItemController>();
        }
        return coin.get();
    }
    /// A plain template: an object with a dynamic body and a solid-or-trigger circle (an enemy to release).
    Template* EnemyTemplate(const std::string& name, bool body, bool trigger = true) {
        // Held through a unique_ptr so that the template keeps its address when the vector grows:
        // bosses store the raw pointer returned here.
        auto t = std::make_unique<Template>(name);
        if (body) t->root()->AddComponent<Rigidbody2D>()->gravityScale = 1;
        t->root()->AddComponent<CircleCollider2D>()->isTrigger = trigger;
        templates.push_back(std::move(t));
        return templates.back().get();
    }

    // Points spriteOf and animatorOf at the new boss's picture. A test with two bosses sees only
    // the last one through them unless it copies the pointers first.
    GameObject* MakeBossObject(const std::string& name, Vec3 pos, const std::string& anim) {
        GameObject* o = Make(name, pos);
        GameObject* sprite = Make("Sprite", {}, o);
        // Zero in local terms keeps the picture on the boss's own origin wherever the boss is
        // placed.
        sprite->transform().SetLocalPosition({});
        spriteOf = sprite->AddComponent<SpriteRenderer>();
        animatorOf = sprite->AddComponent<Animator>();
        animatorOf->SetController(anim);
        return o;
    }

    Boss1* MakeBoss1(Vec3 pos, std::vector<Vec3> entry, Vec3 end0, Vec3 end1) {
        GameObject* o = MakeBossObject("Boss1", pos, "boss1");
        auto* box = o->AddComponent<BoxCollider2D>();
        box->isTrigger = true;
        box->size = {3, 3};
        auto* b = o->AddComponent<Boss1>();
        for (Vec3 p : entry) b->listPoint.push_back(Make("Entry", p));
        b->listPoint2 = {Make("End 0", end0), Make("End 1", end1)};
        // The markers stand on either side of x = 0. Their index matters: marker 0 announces
        // Enemy2 and marker 1 announces Enemy1.
        for (int k = 0; k < 2; ++k) {
            GameObject* marker = MakePanel("Marker " + std::to_string(k));
            marker->transform().SetPosition({k == 0 ? -3.f : 3.f, 8, 0});
            b->listEnemys.push_back(marker);
        }
        // This template has no body, so the body that a released Enemy1 is tested for has to be
        // added by the release itself.
        b->enemy1 = EnemyTemplate("Enemy1", false);
        b->enemy2 = EnemyTemplate("Enemy2", true);
        b->coinBox = coinBox;
        b->coinItem = CoinTemplate();
        return b;
    }
    /// A boss that stays out of the way: its whole path is one point.
    Boss1* MakeStillBoss1(Vec3 at = {-6, 4, 0}) { return MakeBoss1(at, {at}, at, at + Vec3{0.f, 0.5f, 0.f}); }

    Boss2* MakeBoss2(Vec3 pos = {-2, 0, 0}) {
        GameObject* o = MakeBossObject("Boss2", pos, "boss2");
        o->AddComponent<BoxCollider2D>()->size = {3, 4};
        auto* b = o->AddComponent<Boss2>();
        b->coinBox = coinBox;
        b->coinItem = CoinTemplate();
        return b;
    }

    // The box is 3 high, so a centre at y = 1.5 puts its underside at y = 0.
    Boss3* MakeBoss3(Vec3 pos = {-4, 1.5f, 0}) {
        GameObject* o = MakeBossObject("Boss3", pos, "boss3");
        auto* rb = o->AddComponent<Rigidbody2D>();
        // Keeps the boss upright, as a dynamic body could otherwise be tipped over by its
        // contacts.
        rb->freezeRotation = true;
        o->AddComponent<BoxCollider2D>()->size = {3, 3};
        auto* b = o->AddComponent<Boss3>();
        b->enemy = EnemyTemplate("Minion", true);
        b->coinBox = coinBox;
        b->coinItem = CoinTemplate();
        return b;
    }

    /// One hero bullet entering the boss's trigger.
    template <class B> void Shoot(B* boss) {
        // A hit switches the bullet off, so it is switched on again before every shot.
        bullet->SetActive(true);
        boss->OnTriggerEnter2D(bulletCollider);
    }
    template <class B> void HeroTouches(B* boss) { boss->OnTriggerEnter2D(heroCollider); }

    /// Steps a frame and remembers every reward coin that showed up.
    void StepCounting(int frames = 1) {
        // Looks after every single frame, so a coin that lasts only a few frames is not missed
        // between checks.
        for (int i = 0; i < frames; ++i) {
            Step();
            for (GameObject* o : engine->AllObjects())
                if (o->name() == "Coin(Clone)") flyingCoins.insert(o->id());
        }
    }
    // Objects already marked destroyed may still be in the engine's list, so they are skipped.
    int Count(const std::string& name) const {
        int n = 0;
        for (GameObject* o : engine->AllObjects())
            if (o->name() == name && !o->destroyed()) ++n;
        return n;
    }
    int Wins() const { return Played("win"); }

    GameObject* coinBox = nullptr;
    GameObject* bullet = nullptr;
    CircleCollider2D* bulletCollider = nullptr;
    SpriteRenderer* spriteOf = nullptr;
    Animator* animatorOf = nullptr;
    // Holds ids, not pointers: a coin seen in many frames counts once, and it stays counted after
    // it is gone.
    std::set<std::uint64_t> flyingCoins;
    std::unique_ptr<Template> coin;
    std::vector<std::unique_ptr<Template>> templates;
};

}  // namespace fh::test
