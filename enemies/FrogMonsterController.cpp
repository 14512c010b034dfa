#include "enemies/FrogMonsterController.h"

#include "hero/PlayerController.h"
#include "level/GameController.h"
#include "platform/core/engine.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/animator.h"

namespace fh {

void FrogMonsterController::Start() {
    direction = -1;
    myAnimator = enemy::FindAnimator(*this);
    playerControl = enemy::FindHero(*this);
    gameControl = FindObjectOfType<GameController>();
    myCollider = GetComponent<BoxCollider2D>();
    myRigidbody = GetComponent<Rigidbody2D>();
    enemy::Require(*this, myCollider != nullptr, "no BoxCollider2D on the frog");
    enemy::Require(*this, myRigidbody != nullptr, "no Rigidbody2D on the frog: it cannot hop");
}

void FrogMonsterController::Update() {
    if (!isDie) enemy::StompTest(transform(), playerLayer, kRules.stomp, playerControl, isRaycast, isDie, [this] { Die(); });

    // The clamp holds the frog inside its bounds in the air too; the bounds are tested only before a hop.
    enemy::ClampX(transform(), minX, maxX);
    if (isMove) {
        if (enemy::AtBound(transform(), minX, maxX)) {
            direction = -direction;
            const Vec3 s = transform().localScale();
            transform().SetLocalScale({-s.x, 1, 1});  // a mirror, not a turn
        }
        isMove = false;
        StartCoroutine(Jump());
    }
}

Sequence FrogMonsterController::Jump() {
    co_await Wait(kSitSeconds);
    if (myAnimator) myAnimator->SetBool("isJump", true);
    co_await Wait(kCrouchSeconds);
    if (myRigidbody) myRigidbody->AddForce({static_cast<float>(direction) * kHopForce.x, kHopForce.y});
    co_await Wait(kLandSeconds);
    if (myAnimator) myAnimator->SetBool("isJump", false);
    isMove = true;
}

void FrogMonsterController::OnCollisionEnter2D(const Collision2D& collision) {
    GameObject* other = collision.gameObject;
    if (enemy::IsHero(other)) {
        // A solid touch throws the hero to the right, wherever the frog looks.
        if (enemy::IsUndying(playerControl)) Die();
        else enemy::HurtHero(playerControl, 1);
    } else if (enemy::IsHuc(other)) {
        Die();
    }
}

void FrogMonsterController::OnTriggerEnter2D(Collider2D* other) {
    GameObject* obj = other ? other->gameObject() : nullptr;
    if (enemy::IsBullet(obj)) enemy::BulletHit(obj, gameControl, transform(), [this] { Die(); });
    else if (enemy::IsHuc(obj)) Die();
    // The trigger touch hurts even an undying hero, and pushes by facing.
    else if (enemy::IsHero(obj) && !isDie) enemy::HurtHero(playerControl, enemy::PushOf(kRules, transform()), myCollider);
}

void FrogMonsterController::Die() { enemy::DeathSequence(*this, kRules, &isDie, myAnimator, myCollider); }

}  // namespace fh
