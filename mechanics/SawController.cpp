/*
 * Turns the blade by frame time and passes a touch on to the hero that Start looked up once.
 */
#include "mechanics/SawController.h"

#include "hero/PlayerController.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/physics/collider2d.h"

namespace fh {

void SawController::Start() { player = FindObjectOfType<PlayerController>(); }

void SawController::Update() { transform().Rotate(0, 0, -500.f * Time::deltaTime()); }

void SawController::OnTriggerEnter2D(Collider2D* other) {
    if (!other || !other->gameObject()->CompareTag("Player")) return;
    // No hit is passed on while IsUnDying() holds, or when Start found no hero.
    if (player && !player->IsUnDying()) player->Bleed(-1);
}

}  // namespace fh
