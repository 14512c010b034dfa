#include "pickups/BrickController.h"

#include "menus/AudioController.h"
#include "pickups/BlockRules.h"
#include "pickups/PickupRules.h"
#include "platform/core/engine.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/collision.h"

namespace fh {

void BrickController::Start() {
    listChilds = blocks::MakeFragments(*this, {fragment1, fragment2, fragment3, fragment4}, children);
    if (!brick) ReportPickup(*this, "brick is not set; nothing visible goes when it breaks");
}

GameObject* BrickController::Child(int i) const { return blocks::Fragment(children, i); }

void BrickController::OnCollisionEnter2D(const Collision2D& collision) {
    // The hero showing a hit ("Bleed") does not break bricks.
    if (collision.gameObject && collision.gameObject->CompareTag("Player")) DestroyBrick();
}

void BrickController::OnTriggerEnter2D(Collider2D* other) {
    // The bullet is not stopped here: it flies on through the gap.
    if (other && other->gameObject()->CompareTag("Bullet")) DestroyBrick();
}

void BrickController::DestroyBrick() {
    if (isBroken) return;  // a second bullet during the last 0.3 s would lift it again
    isBroken = true;
    if (AudioController* audio = AudioController::Instance()) audio->BrickBreak();
    KillMushroom();
    blocks::Open(*this);
    blocks::Burst(*this, brick, children, kBrickBurst);
}

void BrickController::KillMushroom() { blocks::KillMushroom(*this, musMonster); }

}  // namespace fh
