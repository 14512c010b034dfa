#include "enemies/ChickenBulletController.h"

#include "platform/core/engine.h"

namespace fh {

void ChickenBulletController::Start() { Destroy(gameObject(), kLifetime); }

void ChickenBulletController::Update() { transform().TranslateOwn({-kStepPerFrame, 0, 0}); }

}  // namespace fh
