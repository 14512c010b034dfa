/*
 * Moves an enemy up and down between two heights with a pause at the bounds, flips its image on a
 * timer, and passes trigger contacts on to the shared hurt-or-die rules.
 */
#include "enemies/TreeMonsterController.h"

#include "enemies/FlyerThrowerRules.h"
#include "level/GameController.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/physics/collider2d.h"

namespace fh {

void TreeMonsterController::Start() {
    player = enemy::FindHero(*this);
    myAnimator = enemy::FindAnimator(*this);
}

void TreeMonsterController::Update() {
    Transform& tf = transform();
    const float dt = Time::deltaTime();
    enemy::ClampY(tf, minY, maxY);  // also while dying: it sinks no lower than minY
    if (!isDie && isMove) tf.TranslateOwn({0, kSpeed * dt * static_cast<float>(directionY), 0});
    // Runs while resting or dying too. Negating x keeps the size: 1.5 becomes -1.5, then 1.5
    // again. The timer restarts at the full 0.3 s, so a late frame's overrun is dropped.
    if (timeRotate > 0) {
        timeRotate -= dt;
    } else {
        Vec3 s = tf.localScale();
        s.x = -s.x;
        tf.SetLocalScale(s);
        timeRotate = kMirrorSeconds;
    }
    if (enemy::AtBoundY(tf, minY, maxY)) {
        isMove = false;
        directionY = -directionY;
        Invoke("TimeDelay", kRestSeconds);
    }
}

void TreeMonsterController::TimeDelay() { isMove = true; }

void TreeMonsterController::OnTriggerEnter2D(Collider2D* other) {
    enemy::TouchHurtsRightOrBulletKills(other, player, transform(), [this] { Die(); });
}

// There is no collider to hand over, as kRules turns switchesCollider off.
void TreeMonsterController::Die() { enemy::DeathSequence(*this, kRules, &isDie, myAnimator, nullptr); }

}  // namespace fh
