/*
 * Shows the help object when a collider tagged "Player" enters the trigger and hides it when one
 * leaves; an empty help is reported at start and both handlers then do nothing.
 */
#include "mechanics/HelpController.h"

#include "mechanics/MechanicsRules.h"
#include "platform/core/object.h"
#include "platform/physics/collider2d.h"

namespace fh {

namespace {
bool IsHero(const Collider2D* other) { return other && other->gameObject()->CompareTag("Player"); }
}  // namespace

void HelpController::Start() { CheckReference(*this, "help", help); }

void HelpController::OnTriggerEnter2D(Collider2D* other) {
    if (IsHero(other) && help) help->SetActive(true);
}

void HelpController::OnTriggerExit2D(Collider2D* other) {
    if (IsHero(other) && help) help->SetActive(false);
}

}  // namespace fh
