#pragma once
// Small rules the flying, hanging, throwing and ambush kinds share on top of the common enemy rules.
#include <functional>

#include "platform/core/math.h"
#include "platform/core/transform.h"

namespace fh {

class Collider2D;
class PlayerController;

namespace enemy {

/// The lowest finite float: a dying kind drops its lower bound to this so its clamp lets it fall.
constexpr float kLowest = -3.4028235e38f;

/// y = Clamp(y, minY, maxY), world y; x and z stay. The object is only moved when the clamp changes y, so a
/// falling body is not teleported onto where it already is.
void ClampY(Transform& tf, float minY, float maxY);
/// y >= maxY or y <= minY, world y, both with equality.
bool AtBoundY(const Transform& tf, float minY, float maxY);
/// The orientation set outright to face right: a half turn about the vertical axis (y = +1).
Quat Turned();
/// Bleed(+1) at once: no velocity reset, no undying test.
void BleedRight(PlayerController* hero);
/// The trigger rule of the kinds that throw the hero right: an undying hero kills the enemy, another is hurt;
/// a bullet is used up with its hit effect at the enemy and kills it.
void TouchHurtsRightOrBulletKills(Collider2D* other, PlayerController* hero, Transform& self,
                                  const std::function<void()>& die);

}  // namespace enemy
}  // namespace fh
