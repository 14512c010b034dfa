/*
 * Drives an enemy that walks at one of two speeds, chosen by state flags. Update reads the flags
 * to move it and, when the sight ray meets the hero, starts the coroutine that takes them through
 * a charge and back. Hitting a wall turns the body and updates direction, which also aims the ray.
 * Stomps, bullets and contact with an undying hero can all lead to Die.
 */
#include "enemies/RollEnemyControl.h"

#include "enemies/SpecialState.h"
#include "hero/PlayerController.h"
#include "level/GameController.h"
#include "platform/core/engine.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics2d.h"
#include "platform/render/animator.h"

namespace fh {

void RollEnemyControl::Start() {
    isDie = false;
    isSpecial = false;
    isNormal = true;
    isStartSpecial = false;
    myCollider = GetComponent<CircleCollider2D>();
    myAnimator = enemy::FindAnimator(*this);
    player = enemy::FindHero(*this);
    enemy::Require(*this, myCollider != nullptr, "no CircleCollider2D on the rolling enemy");
}

void RollEnemyControl::Update() {
    // During wind-up and wind-down both isNormal and isSpecial are false, so neither this walk nor
    // the one at the end of Update runs and the enemy stands still.
    if (isNormal && !isSpecial) {
        enemy::WalkForward(transform(), kRollSpeed);
        if (!isDie) enemy::StompTest(transform(), playerLayer, kRules.stomp, player, isRaycast1, isDie, [this] { Die(); });
    }

    // The sight ray follows direction, not the facing: a rolling enemy placed turned looks behind itself
    // until its first wall.
    const Vec2 look{direction == 1 ? -1.f : 1.f, 0.f};
    isRaycast = static_cast<bool>(Physics2D::Raycast(transform().position().xy(), look, kSightLength, playerLayer));
    // The ray can meet the hero in many frames running. A coroutine started during a charge ends
    // at its isNormal check, so charges do not overlap.
    if (isRaycast) StartCoroutine(ChangeStateCo(false));

    if (isSpecial && !isNormal) enemy::WalkForward(transform(), kChargeSpeed);
}

Sequence RollEnemyControl::ChangeStateCo(bool /*normal*/) {
    // A full run waits 0.3 + 3 + 0.01 = 3.31 s. It writes through pointers into this object, which
    // must outlive it.
    return enemy::SpecialStateCo({&isNormal, &isStartSpecial, &isSpecial, myAnimator}, kWindUpSeconds,
                                 [] { return kChargeSeconds; }, kWindDownSeconds);
}

void RollEnemyControl::OnCollisionEnter2D(const Collision2D& collision) {
    GameObject* other = collision.gameObject;
    if (enemy::IsWall(other)) {
        // A charge goes on in the new direction.
        enemy::TurnAround(transform(), direction);
    } else if (enemy::IsHero(other) && !isDie) {
        if (enemy::IsUndying(player)) Die();
        else enemy::HurtHero(player, enemy::PushOf(kRules, transform()));
    }
}

void RollEnemyControl::OnTriggerEnter2D(Collider2D* other) {
    GameObject* obj = other ? other->gameObject() : nullptr;
    if (enemy::IsBullet(obj)) enemy::BulletHit(obj, GameController::Instance(), transform(), [this] { Die(); });
}

void RollEnemyControl::Die() { enemy::DeathSequence(*this, kRules, &isDie, myAnimator, myCollider); }

}  // namespace fh
