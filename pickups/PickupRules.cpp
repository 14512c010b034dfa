/*
 * Gives the pickups their shared contact tests, object lookups, log line and flight to a HUD icon.
 * An item calls IconFlight::Begin once when collected, then Step every frame until it returns
 * true. The speed and distances belong to the item and are passed by reference, so each flight
 * keeps its own pace.
 */
#include "pickups/PickupRules.h"

#include "hero/PlayerController.h"
#include "level/GameController.h"
#include "level/GameDataController.h"
#include "pickups/HudPoint.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"

namespace fh {

bool IsHeroTag(const GameObject* other) { return other && (other->CompareTag("Player") || other->CompareTag("Bleed")); }

bool OnHeroLayer(const GameObject* other) {
    return other && (other->layer() == kHeroLayer || other->layer() == kHeroHurtLayer);
}

void MakeSolid(Collider2D* collider) {
    if (collider && collider->isTrigger) collider->SetTrigger(false);
}

// Searches the scene first and falls back on the static instance; the result can still be null, so
// callers test it.
GameDataController* FindGameData() {
    if (auto* found = FindObjectOfType<GameDataController>()) return found;
    return GameDataController::Instance();
}

GameController* FindGameControl() {
    if (auto* found = FindObjectOfType<GameController>()) return found;
    return GameController::Instance();
}

PlayerController* FindHero() { return FindObjectOfType<PlayerController>(); }

void ReportPickup(const Component& c, const std::string& problem) {
    Debug::Log(std::string(c.ClassName()) + " on '" + c.name() + "': " + problem);
}

bool IconFlight::Step(Component& item, const GameObject* icon, float& speed, float& distanceX, float& distanceY) {
    if (!icon) {
        // Nowhere to fly to: the pickup has been counted, so it just goes.
        Destroy(item.gameObject());
        speed = kStartSpeed;
        return true;
    }
    const float dt = Time::deltaTime();
    speed += dt * kSpeedUp;
    const Vec3 target = HudIconWorldPosition(icon);
    Transform& tf = item.transform();
    distanceX = target.x - tf.position().x;
    distanceY = target.y - tf.position().y;
    // Moves a share of the remaining gap: 10 units at speed 2 over 0.02 s gives 0.4. The rising
    // speed offsets the shrinking gap.
    tf.TranslateOwn(Vec3{distanceX, distanceY, 0} * (dt * speed));
    const Vec3 at = tf.position();
    // Only lower bounds are tested, so a long frame that carries the item past the icon still
    // counts as arrival.
    if (at.y >= target.y - kArrive && at.x >= target.x - kArrive) {
        Destroy(item.gameObject());
        speed = kStartSpeed;
        return true;
    }
    return false;
}

void IconFlight::Begin(Component& item, GameController* game, Collider2D* collider) {
    if (game) game->CoinSelectedParticle(&item.transform());
    if (collider) collider->SetTrigger(true);
    // Without its body the item is no longer pulled by gravity, so Step alone moves it.
    if (auto* body = item.GetComponent<Rigidbody2D>()) Engine::Current()->Destroy(body);
}

}  // namespace fh
