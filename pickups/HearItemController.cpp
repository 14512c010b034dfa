/*
 * Gives the hero blood on a touch and removes the heart at once, with no flight. Only a "wall"
 * turns it solid, after which touches arrive as collisions.
 */
#include "pickups/HearItemController.h"

#include "level/GameController.h"
#include "pickups/PickupRules.h"
#include "platform/core/engine.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/collision.h"

namespace fh {

void HearItemController::Take() {
    // Looked up at the touch; without a controller the heart still goes.
    if (GameController* game = FindGameControl()) game->AddBlood(&transform());
    Destroy(gameObject());
}

void HearItemController::OnTriggerEnter2D(Collider2D* other) {
    GameObject* o = other ? other->gameObject() : nullptr;
    if (IsHeroTag(o)) Take();
    if (o && o->CompareTag("wall")) MakeSolid(GetComponent<Collider2D>());
}

void HearItemController::OnCollisionEnter2D(const Collision2D& collision) {
    if (IsHeroTag(collision.gameObject)) Take();
}

}  // namespace fh
