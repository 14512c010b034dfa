/*
 * Update pulls the bee toward the hero and then runs the stomp test, while the trigger handler
 * takes bullets and stings. Once isDie is set the pull stops, so the fall started by the death
 * sequence is not overwritten.
 */
#include "enemies/BeeMonsterControl.h"

#include <algorithm>

#include "enemies/EnemyRules.h"
#include "enemies/FlyerThrowerRules.h"
#include "hero/PlayerController.h"
#include "level/GameController.h"
#include "platform/core/engine.h"
#include "platform/physics/collider2d.h"

namespace fh {

void BeeMonsterControl::Start() {
    player = enemy::FindHero(*this);
    myCollider = GetComponent<BoxCollider2D>();
}

void BeeMonsterControl::Update() {
    if (enemy::Paused()) return;
    Transform& tf = transform();
    if (!isDie && player) {
        incre += kPullGrowth;
        // The share applies to the distance still left: after 1000 frames it is about 0.03, so a
        // hero 10 units away draws the bee 0.3 units closer. Capping it at 1 keeps the bee from
        // overshooting.
        const float share = std::min(incre, 1.f);
        const Vec3 from = tf.position();
        const Vec3 to = player->transform().position();
        tf.SetPosition(from + (to - from) * share);
        tf.SetRotation(tf.position().x > to.x ? Quat::Identity() : enemy::Turned());
    }
    enemy::StompTest(tf, playerLayer, kRules.stomp, player, isRaycast, isDie, [this] { Die(); });
}

void BeeMonsterControl::OnTriggerEnter2D(Collider2D* other) {
    GameObject* obj = other ? other->gameObject() : nullptr;
    if (enemy::IsBullet(obj)) enemy::BulletHit(obj, GameController::Instance(), transform(), [this] { Die(); });
    else if (enemy::IsHero(obj)) enemy::BleedRight(player);
}

void BeeMonsterControl::Die() {
    isDie = true;  // before the kill sound, unlike the walkers
    enemy::DeathSequence(*this, kRules, &isDie, nullptr, myCollider);
}

}  // namespace fh
