#include "mechanics/RamieController.h"

#include "mechanics/MechanicsRules.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace fh {

void RamieController::Start() {
    tmp_ = minY;
    CheckBounds(*this, "minY", minY, "maxY", maxY);
}

void RamieController::Update() {
    Transform& t = transform();
    Vec3 p = t.position();
    p.y = mathf::Clamp(p.y, minY, maxY);
    t.SetPosition(p);
    t.TranslateOwn({0, speed_ * Time::deltaTime() * static_cast<float>(directionY_), 0});
    // The bounds are tested where the move left it, so it turns the frame it crosses one.
    const float y = t.position().y;
    if (y <= minY) directionY_ = -directionY_;
    if (y >= maxY) {
        isDelay_ = true;
        speed_ = 0.3f;
        directionY_ = -directionY_;
        minY = maxY - 0.1f;
        // Every arrival at the top adds a call; none is cancelled, so an early one may cut a later pause short.
        Invoke("DelayTop", 1.5f);
    }
}

void RamieController::DelayTop() {
    speed_ = 0.5f;
    isDelay_ = false;
    minY = tmp_;
}

}  // namespace fh
