/*
 * A standing enemy turns toward its hero in Update, and a solid touch later reads that rotation to
 * choose which way to throw the hero. An undying hero kills it by the same touch. Bullets come in
 * through the trigger callback instead, and both ways of dying end in the shared death sequence.
 */
#include "enemies/FlowerEnemy.h"

#include "hero/PlayerController.h"
#include "level/GameController.h"
#include "platform/core/engine.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/collision.h"
#include "platform/render/animator.h"

namespace fh {

void FlowerEnemy::Start() {
    myAnimator = enemy::FindAnimator(*this);
    myCollider = GetComponent<BoxCollider2D>();
    player = enemy::FindHero(*this);
    enemy::Require(*this, myCollider != nullptr, "no BoxCollider2D on the flower");
}

void FlowerEnemy::Update() {
    if (!player) return;
    // Level with the hero counts as the hero being to the right.
    const bool heroLeft = player->transform().position().x < transform().position().x;
    transform().SetRotation(heroLeft ? Quat::Identity() : enemy::HalfTurn());
}

// The exact compare holds because Update sets either the identity or the half turn: flower at x 5,
// hero at x 2 gives y 0 and -1, a throw to the left.
int FlowerEnemy::BitePush() const { return transform().rotation().y == 0.f ? -1 : 1; }

void FlowerEnemy::OnCollisionEnter2D(const Collision2D& collision) {
    if (!enemy::IsHero(collision.gameObject)) return;
    if (myAnimator) myAnimator->SetTrigger("isAttack");
    if (enemy::IsUndying(player)) Die();
    else enemy::HurtHero(player, BitePush());
}

void FlowerEnemy::OnTriggerEnter2D(Collider2D* other) {
    GameObject* obj = other ? other->gameObject() : nullptr;
    if (enemy::IsBullet(obj)) enemy::BulletHit(obj, GameController::Instance(), transform(), [this] { Die(); });
}

void FlowerEnemy::Die() { enemy::DeathSequence(*this, kRules, &isDie, myAnimator, myCollider); }

}  // namespace fh
