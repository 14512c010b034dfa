/*
 * Patrols between two world bounds until isDie is set. Hero contact may arrive as a collision or
 * as a trigger, and both lead to TouchHero, which either kills the mushroom or hurts the hero;
 * bullets and "Huc" objects lead to Die.
 */
#include "enemies/BuleMushroomMonster.h"

#include "hero/PlayerController.h"
#include "level/GameController.h"
#include "platform/core/engine.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/collision.h"

namespace fh {

void BuleMushroomMonster::Start() {
    direction = -1;
    myAnimator = enemy::FindAnimator(*this);
    playerControl = enemy::FindHero(*this);
    gameControl = FindObjectOfType<GameController>();
    myCollider = GetComponent<CircleCollider2D>();
    enemy::Require(*this, myCollider != nullptr, "no CircleCollider2D on the blue mushroom");
}

void BuleMushroomMonster::Update() {
    if (isDie) return;
    // The order matters: clamping puts an overshoot exactly on the bound, which AtBound counts as
    // reached, and the walk after the turn leads back inside. With minX 0 and a frame of 1/60 s, x
    // = -0.02 becomes 0, then about 0.033.
    enemy::ClampX(transform(), minX, maxX);
    if (enemy::AtBound(transform(), minX, maxX)) enemy::TurnAround(transform(), direction);
    enemy::WalkForward(transform(), kWalkSpeed);
}

void BuleMushroomMonster::TouchHero() {
    if (enemy::IsUndying(playerControl)) Die();
    else enemy::HurtHero(playerControl, enemy::PushOf(kRules, transform()));
}

void BuleMushroomMonster::OnCollisionEnter2D(const Collision2D& collision) {
    GameObject* other = collision.gameObject;
    if (enemy::IsHero(other)) TouchHero();
    else if (enemy::IsHuc(other)) Die();
}

void BuleMushroomMonster::OnTriggerEnter2D(Collider2D* other) {
    GameObject* obj = other ? other->gameObject() : nullptr;
    if (enemy::IsBullet(obj)) enemy::BulletHit(obj, gameControl, transform(), [this] { Die(); });
    else if (enemy::IsHuc(obj)) Die();
    else if (enemy::IsHero(obj) && !isDie) TouchHero();
}

void BuleMushroomMonster::Die() { enemy::DeathSequence(*this, kRules, &isDie, myAnimator, myCollider); }

}  // namespace fh
