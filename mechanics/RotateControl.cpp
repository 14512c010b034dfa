/*
 * Turns its object about z by frame time, in a steady spin or in a rocking timed by a countdown.
 */
#include "mechanics/RotateControl.h"

#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace fh {

void RotateControl::Start() { direction = 1; }

void RotateControl::Update() {
    const float dt = Time::deltaTime();
    if (isNormal) {
        transform().Rotate(0, 0, dt * 1000.f);
        return;
    }
    if (timeDirection >= 0.f) {
        timeDirection -= dt;
    } else {
        direction = -direction;
        // The first turn comes after about 0.3 s, at 0.3 * 30 = 9 degrees; later swings last twice
        // as long, 18 degrees, from +9 to -9.
        timeDirection = 0.6f;
    }
    transform().Rotate(0, 0, dt * 30.f * static_cast<float>(direction));
}

}  // namespace fh
