#include "mechanics/RamieController.h"

#include "mechanics/MechanicsRules.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace fh {

void RamieController::Start() {
    tmp = minY;
    CheckBounds(*this, "minY", minY, "maxY", maxY);
}

void RamieController::Update() {
    Transform& t = transform();
    Vec3 p = t.position();
    p.y = mathf::Clamp(p.y, minY, maxY);
    t.SetPosition(p);
    t.TranslateOwn({0, speed * Time::deltaTime() * static_cast<float>(directionY), 0});
    // The bounds are tested where the move left it, so it turns the frame it crosses one.
    const float y = t.position().y;
    if (y <= minY) directionY = -directionY;
    if (y >= maxY) {
        isDelay = true;
        speed = 0.3f;
        directionY = -directionY;
        minY = maxY - 0.1f;
        // Every arrival at the top adds a call; none is cancelled, so an early one may cut a later pause short.
        Invoke("DelayTop", 1.5f);
    }
}

void RamieController::DelayTop() {
    speed = 0.5f;
    isDelay = false;
    minY = tmp;
}

}  // namespace fh
