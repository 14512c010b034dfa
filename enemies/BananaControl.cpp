/*
 * Sorts each collision by tag. The wall branch clears isActive first, so a hero met during the
 * remaining 0.1 s is ignored; there the RotateControl component goes at once and the whole object
 * later.
 */
#include "enemies/BananaControl.h"

#include "enemies/EnemyRules.h"
#include "enemies/FlyerThrowerRules.h"
#include "mechanics/RotateControl.h"
#include "platform/core/engine.h"
#include "platform/physics/collision.h"

namespace fh {

void BananaControl::Start() { player = enemy::FindHero(*this); }

void BananaControl::OnCollisionEnter2D(const Collision2D& collision) {
    if (enemy::IsWall(collision.gameObject)) {
        isActive = false;
        if (RotateControl* spin = GetComponent<RotateControl>()) Engine::Current()->Destroy(spin);
        Destroy(gameObject(), kWallSeconds);
    } else if (enemy::IsHero(collision.gameObject) && isActive) {
        enemy::BleedRight(player);
        Destroy(gameObject());
    }
}

}  // namespace fh
