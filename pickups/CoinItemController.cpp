/*
 * Pays one coin for the hero's touch and flies the coin to its HUD icon, or pulls an untouched
 * coin towards a hero with the magnet. Both contact callbacks lead to Collect, whose isCollected
 * flag switches Update from the pull to the flight.
 */
#include "pickups/CoinItemController.h"

#include <cmath>

#include "hero/PlayerController.h"
#include "level/GameController.h"
#include "level/GameDataController.h"
#include "menus/AudioController.h"
#include "pickups/PickupRules.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/collision.h"

namespace fh {

void CoinItemController::Start() {
    speed = IconFlight::kStartSpeed;
    gameData = FindGameData();
    gameControl = FindGameControl();
    player = FindHero();
    coinPos = FindObject("Coin icon");
    myCollider = GetComponent<BoxCollider2D>();
    if (!coinPos) ReportPickup(*this, "no scene object named \"Coin icon\"; a collected coin vanishes at once");
    if (!myCollider) ReportPickup(*this, "no BoxCollider2D; the coin cannot be touched");
}

void CoinItemController::Update() {
    if (isCollected) {
        // True means the coin has just been destroyed, so nothing more may move it this frame.
        if (IconFlight::Step(*this, coinPos, speed, distanceX, distanceY)) return;
    }
    if (player && player->IsMagnet() && isMove) {
        const Vec3 hero = player->transform().position();
        const Vec3 here = transform().position();
        const float dx = hero.x - here.x, dy = hero.y - here.y;
        // The reach is a square: offsets of 5 and 5 are inside, 5.1 and 0 are not. At speed 1.5 a
        // 0.02 s frame covers 0.02 * 1.5 * 6 = 0.18 of the gap, so the pull eases off near the
        // hero.
        if (std::fabs(dx) <= kMagnetReach && std::fabs(dy) <= kMagnetReach)
            transform().TranslateOwn(Vec3{dx, dy, 0} * (Time::deltaTime() * speed * kMagnetPull));
    }
}

void CoinItemController::Collect() {
    // Counted once: a coin in flight that passes the hero again (or turns into a trigger over it) adds nothing.
    if (isCollected) return;
    // Ends the magnet's pull, which would otherwise tug against the flight.
    isMove = false;
    if (AudioController* audio = AudioController::Instance()) audio->CoinCollected();
    IconFlight::Begin(*this, gameControl, myCollider);
    isCollected = true;
    if (gameData) gameData->AddCoin(1);
}

void CoinItemController::OnTriggerEnter2D(Collider2D* other) {
    GameObject* o = other ? other->gameObject() : nullptr;
    if (IsHeroTag(o)) Collect();
    if (o && !OnHeroLayer(o) && !o->CompareTag("Player")) MakeSolid(myCollider);
}

void CoinItemController::OnCollisionEnter2D(const Collision2D& collision) {
    if (IsHeroTag(collision.gameObject)) Collect();
}

}  // namespace fh
