#include "mechanics/RopeController.h"

#include "mechanics/MechanicsRules.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"

namespace fh {

namespace {
// The hurt hero carries "Bleed" and still stands on the rope.
bool IsHero(const GameObject* o) { return o->CompareTag("Player") || o->CompareTag("Bleed"); }
}  // namespace

void RopeController::Start() {
    if (!CheckReference(*this, "rope", rope)) return;
    ropeCollider = rope->GetComponent<BoxCollider2D>();
    if (!ropeCollider) ReportField(*this, "rope", "points at '" + rope->name() + "', which has no BoxCollider2D.");
}

void RopeController::SetSolid(bool solid) {
    if (ropeCollider) ropeCollider->SetTrigger(!solid);
}

void RopeController::OnTriggerEnter2D(Collider2D* other) {
    if (!other) return;
    GameObject* obj = other->gameObject();
    if (IsHero(obj)) SetSolid(true);
    // Only an item that falls (a released one, on a body of its own) lands on the rope; a coin or star placed
    // in the level, or one flying to the HUD, only passes through the zone.
    const Rigidbody2D* body = obj->GetComponent<Rigidbody2D>();
    const bool falling = body && body->type() == BodyType2D::Dynamic;
    if (obj->CompareTag("Item") && falling) {
        Debug::Log("dsadasdsa");
        isItemOn = true;
        SetSolid(true);
        if (auto* box = obj->GetComponent<BoxCollider2D>()) box->SetTrigger(false);  // the item rests on the rope
    }
}

void RopeController::OnTriggerExit2D(Collider2D* other) {
    if (other && IsHero(other->gameObject()) && !isItemOn) SetSolid(false);
}

}  // namespace fh
