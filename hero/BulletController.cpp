/*
 * Moves a bullet along its own x axis and, on touching a wall or an enemy, deactivates it and then
 * tells the game controller where it stopped.
 */
#include "hero/BulletController.h"

#include "hero/PlayerController.h"
#include "level/GameController.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/physics/collider2d.h"

namespace fh {

float BulletController::FacingValue(const PlayerController* hero) {
    return hero ? hero->transform().rotation().y : 0.f;
}

void BulletController::Start() {
    playerControl = FindObjectOfType<PlayerController>();
    gameCotrol = FindObjectOfType<GameController>();
    // The heading is read here and not in Update, so the hero turning later does not bend the
    // flight.
    checkDirection(FacingValue(playerControl));
}

void BulletController::checkDirection(float directionPlayer) { direction = directionPlayer == 0.f ? 1 : -1; }

void BulletController::Update() {
    transform().TranslateOwn({static_cast<float>(direction) * speed * Time::deltaTime(), 0, 0});
}

void BulletController::OnTriggerEnter2D(Collider2D* other) {
    // A bullet that is already inactive ignores further contacts, so hitting two colliders at once
    // reports one stop.
    if (!other || !gameObject()->activeInHierarchy()) return;
    const GameObject* obj = other->gameObject();
    if (!obj->CompareTag("wall") && !obj->CompareTag("Huc")) return;
    gameObject()->SetActive(false);  // back to the pool
    if (gameCotrol) gameCotrol->BulletGun(&transform());
}

}  // namespace fh
