/*
 * Each unpaused frame runs two independent oscillators, one for height and one for scale, each
 * with its own sign that flips at its limits. Contacts do not pass through any dead flag, so a
 * touch is handled the same way before and after Die.
 */
#include "enemies/BallMonsterController.h"

#include "enemies/EnemyRules.h"
#include "enemies/FlyerThrowerRules.h"
#include "level/GameController.h"
#include "platform/core/engine.h"
#include "platform/physics/collider2d.h"

namespace fh {

void BallMonsterController::Start() {
    player = enemy::FindHero(*this);
    myCollider = GetComponent<BoxCollider2D>();
}

void BallMonsterController::Update() {
    if (enemy::Paused()) return;
    Transform& tf = transform();
    enemy::ClampY(tf, minY, maxY);
    tf.TranslateOwn({0, speed * static_cast<float>(direction), 0});
    if (enemy::AtBoundY(tf, minY, maxY)) direction = -direction;

    Vec3 s = tf.localScale();
    const float step = kPulseStep * static_cast<float>(directionScale);
    s.x += step;
    s.y += step;
    tf.SetLocalScale(s);
    // The scale is not clamped, only its sign flips: from 1 it takes about 20 steps of 0.015 to
    // reach 0.7, and the next step already leads back inside.
    if (s.x >= kLargest || s.x <= kSmallest) directionScale = -directionScale;
}

void BallMonsterController::OnTriggerEnter2D(Collider2D* other) {
    GameObject* obj = other ? other->gameObject() : nullptr;
    if (enemy::IsHero(obj)) enemy::BleedRight(player);
    else if (enemy::IsBullet(obj)) enemy::BulletHit(obj, GameController::Instance(), transform(), [this] { Die(); });
}

void BallMonsterController::Die() {
    minY = enemy::kLowest;  // the clamp no longer holds it up
    enemy::DeathSequence(*this, kRules, nullptr, nullptr, myCollider);
}

}  // namespace fh
