/*
 * Swings a star by reversing its turn whenever a countdown runs out. On the hero's touch it plays
 * sound and particles, adds one to the level's stars, shows the mark and hides the star. Each of
 * those partners may be absent; its step is then skipped.
 */
#include "pickups/StarItemController.h"

#include "level/GameDataController.h"
#include "menus/AudioController.h"
#include "pickups/PickupRules.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/physics/collider2d.h"
#include "platform/render/particle_system.h"

namespace fh {

void StarItemController::Start() {
    timeDirection = kFirstSwing;
    direction = 1;
    gameData = FindGameData();
    if (!starCollected) ReportPickup(*this, "starCollected is not set; no mark lights up when it is taken");
    if (!starParticle) ReportPickup(*this, "starParticle is not set; it is taken without an effect");
}

void StarItemController::Update() {
    const float dt = Time::deltaTime();
    // At 30 degrees per second the first swing turns about 9 degrees (0.3 s) and each later one
    // about 18 (0.6 s), so the star rocks evenly about its starting angle.
    if (timeDirection >= 0.f) {
        timeDirection -= dt;
    } else {
        direction = -direction;
        timeDirection = kSwing;
    }
    transform().Rotate(0, 0, dt * kTurnRate * static_cast<float>(direction));
}

void StarItemController::OnTriggerEnter2D(Collider2D* other) {
    if (!other || !IsHeroTag(other->gameObject())) return;
    if (AudioController* audio = AudioController::Instance()) audio->StarCollected();
    if (starParticle) {
        starParticle->transform().SetPosition(transform().position());
        starParticle->Play();
    }
    if (gameData) gameData->AddStarInLevel(1);
    if (starCollected) starCollected->SetActive(true);
    gameObject()->SetActive(false);
}

}  // namespace fh
