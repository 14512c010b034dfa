/*
 * A standing thrower whose Update measures the signed distance to the hero, derives facing and
 * direction from it, and starts a throw whenever isThrow is up. The coroutine throws at once,
 * waits, then raises the flag again, so the two take turns. A bullet's trigger contact leads to
 * the shared death sequence.
 */
#include "enemies/MonkeyMonsterControl.h"

#include "enemies/FlyerThrowerRules.h"
#include "hero/PlayerController.h"
#include "level/GameController.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"

namespace fh {

void MonkeyMonsterControl::Start() {
    player = enemy::FindHero(*this);
    myAnimator = enemy::FindAnimator(*this);
    myCollider = GetComponent<BoxCollider2D>();
    enemy::Require(*this, banana != nullptr, "no banana template: it throws nothing");
}

void MonkeyMonsterControl::Update() {
    // Also while dying: it faces and throws until it is gone.
    if (player) distance = transform().position().x - player->transform().position().x;
    if (distance < 0) {
        direction = -1;
        transform().SetRotation(enemy::Turned());
    } else {
        direction = 1;
        transform().SetRotation(Quat::Identity());
    }
    if (isThrow) {
        // Lowered before the coroutine starts, so the frames during its wait do not start more
        // throws.
        isThrow = false;
        StartCoroutine(ThrowBanana());
    }
}

Sequence MonkeyMonsterControl::ThrowBanana() {
    if (banana) {
        GameObject* b = Instantiate(banana, transform().position(), Quat::Identity());
        // The upper limit is left out, so r is 100 to 399. With the hero on the left direction is
        // 1, and r 250 gives a force of -250, to the left.
        const int r = Random::Range(kLeastForce, kForceLimit);
        // Require hands back the false it is given, so the negation sets reportedNoBody and later
        // throws stay silent.
        if (auto* body = b ? b->GetComponent<Rigidbody2D>() : nullptr)
            body->AddForce({static_cast<float>(-r * direction), 0});
        else if (!reportedNoBody)
            reportedNoBody = !enemy::Require(*this, false, "the banana template has no Rigidbody2D: it is not thrown");
    }
    co_await Wait(kThrowSeconds);
    isThrow = true;
}

void MonkeyMonsterControl::OnTriggerEnter2D(Collider2D* other) {
    GameObject* obj = other ? other->gameObject() : nullptr;
    if (enemy::IsBullet(obj)) enemy::BulletHit(obj, GameController::Instance(), transform(), [this] { Die(); });
}

void MonkeyMonsterControl::Die() { enemy::DeathSequence(*this, kRules, &isDie, myAnimator, myCollider); }

}  // namespace fh
