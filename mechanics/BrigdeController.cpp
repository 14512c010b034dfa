/*
 * Trigger events from the hero switch a flag, and each physics step lowers the bridge while it is
 * set; other colliders are ignored. A step of 0.02 seconds moves it 0.04.
 */
#include "mechanics/BrigdeController.h"

#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/physics/collider2d.h"

namespace fh {

namespace {
bool IsHero(const Collider2D* other) { return other && other->gameObject()->CompareTag("Player"); }
}  // namespace

void BrigdeController::OnTriggerEnter2D(Collider2D* other) {
    if (IsHero(other)) isMove = true;
}

void BrigdeController::OnTriggerExit2D(Collider2D* other) {
    if (IsHero(other)) isMove = false;
}

void BrigdeController::FixedUpdate() {
    if (isMove) transform().TranslateOwn({0, -2.f * Time::deltaTime(), 0});
}

}  // namespace fh
