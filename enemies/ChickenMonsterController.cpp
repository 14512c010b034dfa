/*
 * Update looks for the hero with a ray and patrols; a sighting starts FireCo, which after the
 * aiming time calls Fire. Fire stops the walk and schedules DelayFire for the egg and StopFire to
 * walk on. isMove gates both walking and new sightings, while isFire lets one shot run at a time.
 */
#include "enemies/ChickenMonsterController.h"

#include "hero/PlayerController.h"
#include "level/GameController.h"
#include "platform/core/engine.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics2d.h"
#include "platform/render/animator.h"

namespace fh {

void ChickenMonsterController::Start() {
    myAnimator = enemy::FindAnimator(*this);
    playerControl = enemy::FindHero(*this);
    myCollider = GetComponent<BoxCollider2D>();
    enemy::Require(*this, myCollider != nullptr, "no BoxCollider2D on the chicken");
    enemy::Require(*this, bullet != nullptr, "bullet is not set: the chicken cannot shoot");
}

void ChickenMonsterController::Update() {
    if (!isDie) {
        // The ray uses world axes but the walk uses the chicken's own, so direction and rotation
        // have to change together, as they do in TurnAround.
        const Vec2 look{direction == 1 ? 1.f : -1.f, 0.f};
        isRaycast = static_cast<bool>(Physics2D::Raycast(transform().position().xy(), look, kSightLength, playerLayer));
        enemy::StompTest(transform(), playerLayer, kRules.stomp, playerControl, isRaycast1, isDie, [this] { Die(); });
    }

    // These run on while it dies, with what it last saw: a killed chicken can still lay one egg.
    if (isRaycast && isMove) StartCoroutine(FireCo());
    if (isMove) {
        // Undoes last frame's overshoot before walking back: with maxX 10, a chicken that turned
        // at 10.01 is set to 10 and then walks to about 9.99.
        enemy::ClampX(transform(), minX, maxX);
        enemy::WalkForward(transform(), kWalkSpeed);
    }
    if (enemy::AtBound(transform(), minX, maxX)) enemy::TurnAround(transform(), direction);
}

Sequence ChickenMonsterController::FireCo() {
    co_await Wait(kAimSeconds);
    Fire();
}

void ChickenMonsterController::Fire() {
    // Update starts a FireCo on each frame that sees the hero, so several are waiting when the
    // first one gets here. The last of them arrives about 0.3 s into the stand, well before
    // StopFire at 1 s, and is dropped by this test.
    if (isFire) return;
    isMove = false;
    isFire = true;
    Invoke("DelayFire", kShotDelay);
    if (myAnimator) myAnimator->SetBool("isFire", true);
    Invoke("StopFire", kStandSeconds);
}

void ChickenMonsterController::DelayFire() {
    // Without a bullet the chicken still stands for its full second, since StopFire is scheduled
    // separately.
    if (!bullet) return;
    Instantiate(bullet, transform().position(), transform().rotation());
}

void ChickenMonsterController::StopFire() {
    isMove = true;
    isFire = false;
    if (myAnimator) myAnimator->SetBool("isFire", false);
}

void ChickenMonsterController::TouchHero() {
    if (enemy::IsUndying(playerControl)) Die();
    else enemy::HurtHero(playerControl, enemy::PushOf(kRules, transform()));
}

void ChickenMonsterController::OnCollisionEnter2D(const Collision2D& collision) {
    GameObject* other = collision.gameObject;
    if (enemy::IsHero(other)) TouchHero();
    else if (enemy::IsHuc(other)) Die();
}

void ChickenMonsterController::OnTriggerEnter2D(Collider2D* other) {
    GameObject* obj = other ? other->gameObject() : nullptr;
    if (enemy::IsBullet(obj)) enemy::BulletHit(obj, GameController::Instance(), transform(), [this] { Die(); });
    else if (enemy::IsHuc(obj)) Die();
    else if (enemy::IsHero(obj) && !isDie) TouchHero();
}

void ChickenMonsterController::Die() { enemy::DeathSequence(*this, kRules, &isDie, myAnimator, myCollider); }

}  // namespace fh
