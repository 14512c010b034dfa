#include "enemies/MushroomController.h"

#include "hero/PlayerController.h"
#include "level/GameController.h"
#include "platform/core/engine.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics_world.h"

namespace fh {

void MushroomController::Start() {
    direction = -1;
    myAnimator = enemy::FindAnimator(*this);
    playerControl = enemy::FindHero(*this);
    gameControl = FindObjectOfType<GameController>();
    myCollider = GetComponent<CircleCollider2D>();
    enemy::Require(*this, myCollider != nullptr, "no CircleCollider2D on the mushroom");
    PhysicsWorld* world = PhysicsWorld::Get();
    stepsAtStart = world ? world->stepCount() : 0;
}

bool MushroomController::TouchesGround() const {
    // Until the first physics step after it started, nothing is known yet: it is taken to stand where it was
    // placed, so that it does not turn around in its very first frame.
    PhysicsWorld* world = PhysicsWorld::Get();
    if (world && world->stepCount() == stepsAtStart) return true;
    // Turning the collider into a trigger rebuilds it and ends its contacts until the next step: the ground it
    // stood on as of the last step is still under it.
    if (world && world->stepCount() == stepsAtSwitch) return isGround;
    return myCollider && myCollider->IsTouchingLayers(whatisGround);
}

void MushroomController::Update() {
    isGround = TouchesGround();
    if (!isDie) enemy::StompTest(transform(), playerLayer, kRules.stomp, playerControl, isRaycast, isDie, [this] { Die(); });
    enemy::ClampX(transform(), minX, maxX);
    if (isDie) return;
    if (enemy::AtBound(transform(), minX, maxX) || !isGround) enemy::TurnAround(transform(), direction);
    enemy::WalkForward(transform(), kWalkSpeed);
}

void MushroomController::TouchHero() {
    if (enemy::IsUndying(playerControl)) Die();
    // From the first hurt on the hero passes through it, and later touches come as trigger contacts.
    else {
        const bool wasTrigger = myCollider && myCollider->isTrigger;
        enemy::HurtHero(playerControl, enemy::PushOf(kRules, transform()), myCollider);
        PhysicsWorld* world = PhysicsWorld::Get();
        if (world && !wasTrigger) stepsAtSwitch = world->stepCount();
    }
}

void MushroomController::OnCollisionEnter2D(const Collision2D& collision) {
    GameObject* other = collision.gameObject;
    if (enemy::IsHero(other)) TouchHero();
    else if (enemy::IsHuc(other)) Die();
}

void MushroomController::OnTriggerEnter2D(Collider2D* other) {
    GameObject* obj = other ? other->gameObject() : nullptr;
    if (enemy::IsBullet(obj)) enemy::BulletHit(obj, gameControl, transform(), [this] { Die(); });
    else if (enemy::IsHuc(obj)) Die();
    else if (enemy::IsHero(obj) && !isDie) TouchHero();
}

void MushroomController::Die() { enemy::DeathSequence(*this, kRules, &isDie, myAnimator, myCollider); }

}  // namespace fh
