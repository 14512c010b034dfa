/*
 * Pays one bullet for the hero's touch, then flies the item to its HUD icon. Contacts arrive as
 * triggers or as collisions, depending on the box's state, and both lead to Collect. Collect sets
 * isCollected, and from then on Update hands each frame to IconFlight::Step, which destroys the
 * item on arrival.
 */
#include "pickups/BulletItemControl.h"

#include "level/GameController.h"
#include "level/GameDataController.h"
#include "menus/AudioController.h"
#include "pickups/PickupRules.h"
#include "platform/core/engine.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/collision.h"

namespace fh {

void BulletItemControl::Start() {
    speed = IconFlight::kStartSpeed;
    gameData = FindGameData();
    gameControl = FindGameControl();
    bulletPos = FindObject("Bullet icon");
    myCollider = GetComponent<BoxCollider2D>();
    if (!bulletPos) ReportPickup(*this, "no scene object named \"Bullet icon\"; a collected item vanishes at once");
    if (!myCollider) ReportPickup(*this, "no BoxCollider2D; the item cannot be touched");
}

void BulletItemControl::Update() {
    if (isCollected) IconFlight::Step(*this, bulletPos, speed, distanceX, distanceY);
}

void BulletItemControl::Collect() {
    if (isCollected) return;  // counted once, as the coin
    if (AudioController* audio = AudioController::Instance()) audio->BulletCollected();
    IconFlight::Begin(*this, gameControl, myCollider);
    isCollected = true;
    if (gameData) gameData->AddBullet(1);
}

void BulletItemControl::OnTriggerEnter2D(Collider2D* other) {
    GameObject* o = other ? other->gameObject() : nullptr;
    if (IsHeroTag(o)) Collect();
    // Touching something off the hero's layers, such as ground, ends the trigger state; the hero's
    // touch then comes through OnCollisionEnter2D.
    if (o && !OnHeroLayer(o)) MakeSolid(myCollider);
}

void BulletItemControl::OnCollisionEnter2D(const Collision2D& collision) {
    if (IsHeroTag(collision.gameObject)) Collect();
}

}  // namespace fh
