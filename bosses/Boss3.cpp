#include "bosses/Boss3.h"

#include "enemies/SpecialState.h"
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
    fight.isDie = false;
    boss::FindParts(*this, fight);
    boss::Require(*this, myCollider != nullptr, "no BoxCollider2D on the boss");
}

void Boss3::Update() {
    if (fight.isDie) return;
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
        {&isNormal, &isStartSpecial, &isSpecial, fight.myAnimator}, kWindUpSeconds,
        [] { return static_cast<float>(Random::Range(kSpecialMin, kSpecialMax + 1)); }, kWindDownSeconds, [this] {
            if (enemy) Instantiate(enemy, transform().position(), Quat::Identity());
            else boss::Require(*this, false, "enemy is not set: the special state releases nothing");
        });
}

void Boss3::FixedUpdate() {
    if (fight.isDie) return;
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
    } else {
        boss::Collided(kRules, fight, other, transform());
    }
}

void Boss3::OnTriggerEnter2D(Collider2D* other) { boss::Touched(*this, fight, other, isNormal); }

void Boss3::Die() { boss::Die(*this, kRules, fight, myCollider, coinBox, coinItem); }

}  // namespace fh
