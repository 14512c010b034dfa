#include "bosses/Boss2.h"

#include "hero/CameraFollow.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/collision.h"
#include "platform/render/animator.h"

namespace fh {

// ---------------------------------------------------------------------------------- Boss2

void Boss2::Start() {
    boss::FindParts(*this, fight);
}

void Boss2::OnTriggerEnter2D(Collider2D* other) { boss::Touched(*this, fight, other, true); }

void Boss2::OnCollisionEnter2D(const Collision2D& collision) {
    boss::Collided(kRules, fight, collision.gameObject, transform());
}

void Boss2::Die() { boss::Die(*this, kRules, fight, nullptr, coinBox, coinItem); }

// ---------------------------------------------------------------------------------- Boss2Control

void Boss2Control::Start() {
    bossAnimator = Alive(boss) ? boss->GetComponentInChildren<Animator>(true) : nullptr;
    bossControl = Alive(boss) ? boss->GetComponent<Boss2>() : nullptr;
    boss::Require(*this, bossControl != nullptr, "boss does not carry a Boss2");
    boss::Require(*this, beeHome1 != nullptr && beeHome2 != nullptr, "beeHome1 and beeHome2 must both be set");
}

void Boss2Control::Drop(GameObject* beeHome) {
    if (!Alive(beeHome)) return;
    beeHome->SetActive(true);
    // A bee home still falling from the last attack is taken from wherever it is.
    const float x = Random::Range(minX, maxX);
    beeHome->transform().SetPosition({x, posY, transform().position().z});
}

void Boss2Control::Update() {
    if (time > 0) {
        time -= Time::deltaTime();
        return;
    }
    if (!Alive(boss) || !Alive(bossControl) || bossControl->IsDie()) return;

    if (bossAnimator) {
        bossAnimator->SetBool("isAttack", true);
        bossAnimator->SetBool("isDie", false);
    }
    if (CameraFollow* camera = FindObjectOfType<CameraFollow>()) camera->shakeIntensity = kShake;
    Drop(beeHome1);
    Drop(beeHome2);
    time = kAttackEvery;
    Invoke("BossIdle", kAttackShows);
}

void Boss2Control::BossIdle() {
    if (bossAnimator && Alive(boss)) bossAnimator->SetBool("isAttack", false);
}

}  // namespace fh
