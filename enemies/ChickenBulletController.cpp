/*
 * Start schedules the egg's removal; Update then moves it along its own -x axis, standing still
 * while paused.
 */
#include "enemies/ChickenBulletController.h"

#include "enemies/EnemyRules.h"
#include "platform/core/engine.h"

namespace fh {

void ChickenBulletController::Start() { Destroy(gameObject(), kLifetime); }

void ChickenBulletController::Update() {
    if (!enemy::Paused()) transform().TranslateOwn({-kStepPerFrame, 0, 0});
}

}  // namespace fh
