#include "bosses/Boss3.h"

#include "enemies/SpecialState.h"
#include "hero/PlayerController.h"
#include "menus/AudioController.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/animator.h"

namespace fh {

void Boss3::Start() {
    myCollider = GetComponent<BoxCollider2D>();
    isNormal = true;
    isStartSpecial = false;
    isSpecial = false;
    isDie = false;
    myAnimator = boss::FindAnimator(*this);
    mySprite = boss::FindSprite(*this);
    player = boss::FindHero(*this);
    boss::Require(*this, myCollider != nullptr, "no BoxCollider2D on the boss");
}

void Boss3::Update() {
    if (isDie) return;
    if (timeChageState > 0 && isNormal) {
        timeChageState -= Time::deltaTime();
    } else {
        // While the boss is not normal this runs every frame; each such sequence ends at once.
        timeChageState = static_cast<float>(Random::Range(kCountdownMin, kCountdownMax + 1));
        StartCoroutine(ChangeStateCo(false));
    }
}

Sequence Boss3::ChangeStateCo(bool /*normal*/) {
    // Entering the special state releases an enemy where the boss stands; the state lasts 7 to 14 whole seconds.
    return enemy::SpecialStateCo(
        {&isNormal, &isStartSpecial, &isSpecial, myAnimator}, kWindUpSeconds,
        [] { return static_cast<float>(Random::Range(kSpecialMin, kSpecialMax + 1)); }, kWindDownSeconds, [this] {
            if (enemy) Instantiate(enemy, transform().position(), Quat::Identity());
            else boss::Require(*this, false, "enemy is not set: the special state releases nothing");
        });
}

void Boss3::FixedUpdate() {
    if (isDie) return;
    const float dt = Time::deltaTime();
    if (isNormal && !isSpecial) transform().TranslateOwn({-kWalkSpeed * dt, 0, 0});
    else if (isSpecial && !isNormal) {
        transform().TranslateOwn(kSpecialMove * (kSpecialGain * dt));
        // The lift is the boss's own doing: its body must not pile up a fall against it, or it drops from
        // the ceiling to the floor and climbs again every few seconds. Gravity takes it back down afterwards.
        if (auto* body = GetComponent<Rigidbody2D>()) body->SetVelocity({body->velocity().x, 0});
    }
}

void Boss3::OnCollisionEnter2D(const Collision2D& collision) {
    GameObject* other = collision.gameObject;
    if (boss::IsWall(other)) {
        transform().Rotate(0, 180, 0);
        direction = -direction;
    } else if (boss::IsHero(other) && (!isDie || kRules.knocksOnCollisionAfterDeath)) {
        boss::KnockBack(player, transform());
    }
}

void Boss3::OnTriggerEnter2D(Collider2D* other) {
    GameObject* obj = other ? other->gameObject() : nullptr;
    if (boss::IsBullet(obj)) {
        if (boss::BulletHit(obj, transform(), kRules, blood, isDie, isNormal, [this] { Die(); }))
            StartCoroutine(ChangeColor());
    } else if (boss::IsHero(obj)) {
        boss::KnockBack(player, transform());
    }
}

void Boss3::Die() {
    if (isDie) return;  // one reward per boss
    if (AudioController* audio = AudioController::Instance()) audio->PlayerKillBoss();
    isDie = true;
    if (myAnimator) myAnimator->SetBool("isDie", true);
    boss::Fall(*this, kRules, myCollider, player);
    StartCoroutine(NextLevel(0));
}

Sequence Boss3::ChangeColor() { return boss::ChangeColor(mySprite, myAnimator, kRules.bleedDuringBlink); }

Sequence Boss3::NextLevel(int i) { return boss::NextLevel(this, kRules, i, coinBox, coinItem); }

}  // namespace fh
