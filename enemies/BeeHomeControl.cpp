#include "enemies/BeeHomeControl.h"

#include <cmath>

#include "enemies/FlyerThrowerRules.h"
#include "hero/PlayerController.h"
#include "level/GameController.h"
#include "platform/core/engine.h"
#include "platform/core/template.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/sprite_renderer.h"

namespace fh {

void BeeHomeControl::Start() {
    player = enemy::FindHero(*this);
    myCollider = GetComponent<BoxCollider2D>();
    body = GetComponent<Rigidbody2D>();
    homeX = transform().position().x;
    // Too heavy for the hero to shove: it still falls as before (gravity does not care for mass).
    if (body && !isInBoss) body->SetMass(kStandingMass);
    mySprite = GetComponent<SpriteRenderer>();
    if (!mySprite) mySprite = gameObject()->GetComponentInChildren<SpriteRenderer>(true);
    enemy::Require(*this, beeMonster != nullptr, "no beeMonster template: it releases no bees");
    // In the boss fight only a wall sets bees free, never the hero's nearness.
    if (isInBoss) isGen = false;
}

void BeeHomeControl::Update() {
    if (player) distance = std::fabs(transform().position().x - player->transform().position().x);
    if (player && distance <= kReach && !isDie && isGen) {
        StartCoroutine(BeeBornCo());
        isGen = false;
    }
}

void BeeHomeControl::FixedUpdate() {
    if (isInBoss || isDie || !body) return;
    Vec3 p = transform().position();
    if (p.x != homeX) {
        p.x = homeX;
        transform().SetPosition(p);
    }
    const Vec2 v = body->velocity();
    if (v.x != 0.f) body->SetVelocity({0.f, v.y});
}

Sequence BeeHomeControl::BeeBornCo() {
    BeeBorn();
    co_await Wait(kBeeSeconds);
    isGen = true;
}

void BeeHomeControl::BeeBorn() {
    if (beeMonster) Instantiate(beeMonster, transform().position(), Quat::Identity());
}

Sequence BeeHomeControl::ChangeColor() {
    for (int i = 0; i < kBlinks; ++i) {
        co_await Wait(kBlinkSeconds);
        if (mySprite) mySprite->SetColor(Color::Red());
        co_await Wait(kBlinkSeconds);
        if (mySprite) mySprite->SetColor(Color::White());
    }
    BeeBorn();
    co_await Wait(kSecondBeeSeconds);
    BeeBorn();
    // Keeps its fields: the boss may place it again, and the next wall runs this again.
    gameObject()->SetActive(false);
}

void BeeHomeControl::OnTriggerEnter2D(Collider2D* other) {
    GameObject* obj = other ? other->gameObject() : nullptr;
    if (enemy::IsBullet(obj) && !isInBoss) {
        isDie = true;
        enemy::BulletHit(obj, GameController::Instance(), transform(), [this] { Die(); });
    } else if (enemy::IsHero(obj)) {
        enemy::BleedRight(player);
    }
}

void BeeHomeControl::OnCollisionEnter2D(const Collision2D& collision) {
    if (enemy::IsWall(collision.gameObject) && isInBoss) StartCoroutine(ChangeColor());
    else if (enemy::IsHero(collision.gameObject)) enemy::BleedRight(player);
}

// isDie is the bullet handler's to set.
void BeeHomeControl::Die() { enemy::DeathSequence(*this, kRules, nullptr, nullptr, myCollider); }

}  // namespace fh
