/*
 * Counts down in Update and, when the timer runs out, places a short-lived copy of the template at
 * a randomly chosen point; a missing template or an empty list is logged once in Start.
 */
#include "bosses/BossLevelManager.h"

#include "bosses/BossRules.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/core/time.h"

namespace fh {

void BossLevelManager::Start() {
    boss::Require(*this, bullet != nullptr, "bullet is not set: nothing is placed");
    boss::Require(*this, !listPoint.empty(), "listPoint is empty: nowhere to place a copy");
}

void BossLevelManager::Update() {
    if (timeRespawn > 0) {
        timeRespawn -= Time::deltaTime();
        return;
    }
    // Reset before the checks, so an attempt that places nothing also waits the full 5 s.
    timeRespawn = kRespawnSeconds;
    if (!bullet || listPoint.empty()) return;
    GameObject* point = listPoint[static_cast<std::size_t>(Random::Range(0, static_cast<int>(listPoint.size())))];
    if (!Alive(point)) return;
    // Each copy lasts at most 4 s, picked up or not.
    if (GameObject* copy = Instantiate(bullet, point->transform().position(), Quat::Identity())) Destroy(copy, kLifeSeconds);
}

}  // namespace fh
