/*
 * Height counterparts of the sideways clamp and bound test, plus a fixed half turn and a rightward
 * hurt that does nothing without a hero.
 */
#include "enemies/EnemyRules2.h"

#include "hero/PlayerController.h"

namespace fh::enemy {

void ClampY(Transform& tf, float minY, float maxY) {
    Vec3 p = tf.position();
    const float y = mathf::Clamp(p.y, minY, maxY);
    if (y != p.y) {
        p.y = y;
        tf.SetPosition(p);
    }
}

bool AtBoundY(const Transform& tf, float minY, float maxY) {
    const float y = tf.position().y;
    return y >= maxY || y <= minY;
}

Quat Turned() { return Quat::Euler(0, 180, 0); }

void BleedRight(PlayerController* hero) {
    if (hero) hero->Bleed(1);
}

}  // namespace fh::enemy
