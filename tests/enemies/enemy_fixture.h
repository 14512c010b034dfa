#pragma once
// Enemies on the level shell, built as their templates build them: the object's origin at the middle of its
// collider, 0.45 above the ground it stands on, the picture on a "Sprite" child, the real state machines.
#include <string>

#include "enemies/BuleMushroomMonster.h"
#include "enemies/ChickenBulletController.h"
#include "enemies/ChickenMonsterController.h"
#include "enemies/EnemyRules.h"
#include "enemies/FlowerEnemy.h"
#include "enemies/FrogMonsterController.h"
#include "enemies/MushroomController.h"
#include "enemies/RollEnemyControl.h"
#include "platform/core/template.h"
#include "tests/support/level_fixture.h"

namespace fh::test {

constexpr int kEnemyLayer = 11;
constexpr float kStand = 0.45f;  // an enemy's origin above the ground it stands on

/// The physics each template carries (see assets/templates).
struct BodySetup {
    bool hasBody = true;
    float mass = 1.f;
    float gravityScale = 1.f;
    float linearDrag = 0.f;
};
constexpr BodySetup kMushroomBody{true, 2.f, 0.f, 5.f};  // held at its height: its collider turns into a trigger
constexpr BodySetup kWalkerBody{true, 1.f, 1.f, 0.f};
constexpr BodySetup kFrogBody{true, 0.6f, 1.f, 0.f};
constexpr BodySetup kNoBody{false};

class EnemyTest : public LevelTest {
protected:
    EnemyTest() { BuildLevel(); }

    /// An enemy object with its body, its layer and a sprite child driven by the named state machine.
    GameObject* MakeEnemy(const std::string& name, Vec3 pos, const BodySetup& setup, const std::string& anim) {
        GameObject* o = Make(name, pos);
        o->SetLayer(kEnemyLayer);
        if (setup.hasBody) {
            auto* rb = o->AddComponent<Rigidbody2D>();
            rb->mass = setup.mass;
            rb->gravityScale = setup.gravityScale;
            rb->linearDrag = setup.linearDrag;
            rb->freezeRotation = true;
        }
        GameObject* sprite = Make("Sprite", {}, o);
        sprite->transform().SetLocalPosition({0, -kStand, 0});
        sprite->AddComponent<SpriteRenderer>();
        auto* animator = sprite->AddComponent<Animator>();
        animator->SetController(anim);
        return o;
    }
    static CircleCollider2D* AddCircle(GameObject* o) {
        auto* c = o->AddComponent<CircleCollider2D>();
        c->radius = kStand;
        return c;
    }
    static BoxCollider2D* AddBox(GameObject* o, Vec2 size) {
        auto* b = o->AddComponent<BoxCollider2D>();
        b->size = size;
        return b;
    }

    static LayerMask HeroLayers() { return LayerMask::Of(kHeroLayer); }

    MushroomController* MakeMushroom(float x, float minX = -20, float maxX = 20, float groundY = 0) {
        GameObject* o = MakeEnemy("Mushroom", {x, groundY + kStand, 0}, kMushroomBody, "mushroom");
        AddCircle(o);
        auto* m = o->AddComponent<MushroomController>();
        m->minX = minX;
        m->maxX = maxX;
        m->whatisGround = LayerMask::Of(kGroundLayer);
        m->playerLayer = HeroLayers();
        return m;
    }
    BuleMushroomMonster* MakeBlueMushroom(float x, float minX = -20, float maxX = 20) {
        GameObject* o = MakeEnemy("Blue mushroom", {x, kStand, 0}, kWalkerBody, "bluemushroom");
        AddCircle(o);
        auto* m = o->AddComponent<BuleMushroomMonster>();
        m->minX = minX;
        m->maxX = maxX;
        return m;
    }
    FrogMonsterController* MakeFrog(float x, float minX = -20, float maxX = 20, const BodySetup& body = kFrogBody) {
        GameObject* o = MakeEnemy("Frog", {x, kStand, 0}, body, "frog");
        AddBox(o, {1.0f, 0.9f});
        auto* f = o->AddComponent<FrogMonsterController>();
        f->minX = minX;
        f->maxX = maxX;
        f->playerLayer = HeroLayers();
        return f;
    }
    RollEnemyControl* MakeRoll(float x) {
        GameObject* o = MakeEnemy("Roll", {x, kStand, 0}, kWalkerBody, "roll");
        AddCircle(o);
        auto* r = o->AddComponent<RollEnemyControl>();
        r->playerLayer = HeroLayers();
        return r;
    }
    /// The egg template as assets/templates/ChickenBullet.json builds it.
    Template* EggTemplate() {
        if (!egg) {
            egg = std::make_unique<Template>("ChickenBullet");
            GameObject* root = egg->root();
            root->SetTag("ChickenBullet");
            auto* rb = root->AddComponent<Rigidbody2D>();
            rb->bodyType = 1;
            auto* c = root->AddComponent<CircleCollider2D>();
            c->isTrigger = true;
            c->radius = 0.2f;
            root->AddComponent<ChickenBulletController>();
        }
        return egg.get();
    }
    ChickenMonsterController* MakeChicken(float x, float minX = -20, float maxX = 20) {
        GameObject* o = MakeEnemy("Chicken", {x, kStand, 0}, kWalkerBody, "chicken");
        AddBox(o, {0.8f, 0.9f});
        auto* c = o->AddComponent<ChickenMonsterController>();
        c->minX = minX;
        c->maxX = maxX;
        c->playerLayer = HeroLayers();
        c->bullet = EggTemplate();
        return c;
    }
    FlowerEnemy* MakeFlower(float x) {
        GameObject* o = MakeEnemy("Flower", {x, kStand, 0}, kNoBody, "flower");
        AddBox(o, {0.8f, 1.2f})->offset = {0, 0.15f};
        return o->AddComponent<FlowerEnemy>();
    }

    /// A hero bullet as the pool hands it out: a kinematic trigger tagged "Bullet".
    GameObject* MakeBullet(Vec3 pos) {
        GameObject* b = Make("Bullet", pos);
        b->SetTag("Bullet");
        auto* rb = b->AddComponent<Rigidbody2D>();
        rb->bodyType = 1;
        auto* c = b->AddComponent<CircleCollider2D>();
        c->isTrigger = true;
        c->radius = 0.2f;
        return b;
    }
    /// A static level object with the given tag.
    GameObject* MakeBlock(const std::string& tag, Vec2 center, Vec2 size, bool trigger = false) {
        GameObject* g = Make(tag + " block", {center.x, center.y, 0});
        g->SetTag(tag);
        g->SetLayer(kGroundLayer);
        auto* box = g->AddComponent<BoxCollider2D>();
        box->size = size;
        box->isTrigger = trigger;
        return g;
    }

    /// Holds the hero still in the air at its feet position (no gravity, no velocity).
    void HoldHero(Vec3 feet) {
        heroBody->SetGravityScale(0);
        heroBody->SetVelocity({0, 0});
        heroObject->transform().SetPosition(feet);
    }
    static Animator* AnimatorOf(Component* enemy) { return enemy::FindAnimator(*enemy); }
    static Collider2D* ColliderOf(Component* enemy) { return enemy->GetComponent<Collider2D>(); }
    int Kills() const { return data->EnemyKilled(); }
    std::size_t Eggs() const {
        std::size_t n = 0;
        for (GameObject* o : engine->AllObjects())
            if (o->name() == "ChickenBullet(Clone)" && !o->destroyed()) ++n;
        return n;
    }
    float Seconds(int frames) const { return static_cast<float>(frames * frameDt); }
    int Frames(float seconds) const { return static_cast<int>(seconds / frameDt + 0.5); }

    std::unique_ptr<Template> egg;
};

}  // namespace fh::test
