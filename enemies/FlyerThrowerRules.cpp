/*
 * Helpers for enemies kept within a height range, and one trigger rule that sorts a touch into
 * hero or bullet and leaves the manner of dying to the caller's callback.
 */
#include "enemies/FlyerThrowerRules.h"

#include "enemies/EnemyRules.h"
#include "hero/PlayerController.h"
#include "level/GameController.h"
#include "platform/physics/collider2d.h"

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

Quat Turned() { return HalfTurn(); }

void BleedRight(PlayerController* hero) {
    if (hero) hero->Bleed(1);
}

void TouchHurtsRightOrBulletKills(Collider2D* other, PlayerController* hero, Transform& self,
                                  const std::function<void()>& die) {
    GameObject* obj = other ? other->gameObject() : nullptr;
    if (IsHero(obj)) {
        if (IsUndying(hero)) die();
        else BleedRight(hero);
    } else if (IsBullet(obj)) {
        ReturnBullet(obj);
        // The effect is shown before die here, whereas BulletHit runs the death first; self is
        // therefore read before the callback changes anything on the enemy.
        ShowBulletHit(GameController::Instance(), self);
        die();
    }
}

}  // namespace fh::enemy
