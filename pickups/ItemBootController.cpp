/*
 * Hands the item's name to the hero on touch and then destroys the item. It may start as a trigger
 * and turn solid on other objects, so both contact callbacks lead to Give.
 */
#include "pickups/ItemBootController.h"

#include "hero/PlayerController.h"
#include "pickups/PickupRules.h"
#include "platform/core/engine.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/collision.h"

namespace fh {

void ItemBootController::Start() {
    playerControl = FindHero();
    myCollider = GetComponent<BoxCollider2D>();
    if (!myCollider) ReportPickup(*this, "no BoxCollider2D; the item cannot be touched");
}

void ItemBootController::Give(GameObject* hero) {
    // The hero found at start, else the one that touched the item (a hero made after the item).
    if (!playerControl) playerControl = hero->GetComponent<PlayerController>();
    // The name must be passed unchanged, as the hero chooses the power-up by it. If no
    // PlayerController is found, the item goes without effect.
    if (playerControl) playerControl->HasItem(gameObject()->name());
    Destroy(gameObject());
}

void ItemBootController::OnTriggerEnter2D(Collider2D* other) {
    GameObject* o = other ? other->gameObject() : nullptr;
    if (!o) return;
    if (!OnHeroLayer(o)) MakeSolid(myCollider);
    if (IsHeroTag(o)) Give(o);
}

void ItemBootController::OnCollisionEnter2D(const Collision2D& collision) {
    if (IsHeroTag(collision.gameObject)) Give(collision.gameObject);
}

}  // namespace fh
