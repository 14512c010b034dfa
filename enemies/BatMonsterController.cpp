/*
 * Update does a stomp test, then clamps, moves and bounces the bat; the collision and trigger
 * handlers deal with the hero, bullets and "Huc" objects. The ways to be killed meet in Die, whose
 * isDie flag ends the flight from the next Update on.
 */
#include "enemies/BatMonsterController.h"

#include "enemies/EnemyRules.h"
#include "level/GameController.h"
#include "platform/core/engine.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/collision.h"

namespace fh {

void BatMonsterController::Start() {
    playerControl = enemy::FindHero(*this);
    myAnimator = enemy::FindAnimator(*this);
}

void BatMonsterController::Update() {
    if (isDie || enemy::Paused()) return;
    // A stomp kills it but this frame's flight still runs.
    enemy::StompTest(transform(), playerLayer, kRules.stomp, playerControl, isRaycast, isDie, [this] { Die(); });

    Transform& tf = transform();
    Vec3 p = tf.localPosition();
    p.x = mathf::Clamp(p.x, minX, maxX);
    p.y = mathf::Clamp(p.y, minY, maxY);
    tf.SetLocalPosition(p);
    // The step is in its own axes: a turned bat is carried past the side once more, so it heads back from
    // its third frame there.
    tf.TranslateOwn({vX * static_cast<float>(directionX), vY * static_cast<float>(directionY), 0});

    p = tf.localPosition();
    // Example with minX 0 and vX 0.1: on reaching 0 the bat is turned and directionX becomes 1,
    // which in its turned axes still leads left. The next frame clamps it to 0, carries it to -0.1
    // and flips directionX to -1; the third clamps it again and moves it to 0.1.
    if (p.x <= minX) {
        directionX = -directionX;
        // Without horizontal speed the bat may rest on a side for good, so its rotation is left
        // alone.
        if (vX != 0) tf.SetRotation(enemy::HalfTurn());
    }
    if (p.x >= maxX) {
        directionX = -directionX;
        if (vX != 0) tf.SetRotation(Quat::Identity());
    }
    if (p.y <= minY || p.y >= maxY) directionY = -directionY;
}

void BatMonsterController::TouchHero() {
    if (enemy::IsUndying(playerControl)) Die();
    else enemy::HurtHero(playerControl, enemy::PushOf(kRules, transform()));
}

void BatMonsterController::OnCollisionEnter2D(const Collision2D& collision) {
    if (enemy::IsHero(collision.gameObject)) TouchHero();
    else if (enemy::IsHuc(collision.gameObject)) Die();
}

void BatMonsterController::OnTriggerEnter2D(Collider2D* other) {
    GameObject* obj = other ? other->gameObject() : nullptr;
    if (enemy::IsBullet(obj)) enemy::BulletHit(obj, GameController::Instance(), transform(), [this] { Die(); });
    else if (enemy::IsHuc(obj)) Die();
    else if (enemy::IsHero(obj) && !isDie) TouchHero();
}

// No collider is passed, in line with switchesCollider = false: the falling bat's collider is not
// made a trigger here.
void BatMonsterController::Die() { enemy::DeathSequence(*this, kRules, &isDie, myAnimator, nullptr); }

}  // namespace fh
