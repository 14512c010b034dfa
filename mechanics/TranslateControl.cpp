/*
 * Moves its object sideways between two bounds, clamping and testing the position before each
 * move.
 */
#include "mechanics/TranslateControl.h"

#include "mechanics/MechanicsRules.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace fh {

void TranslateControl::Start() {
    direction = -1;
    CheckBounds(*this, "minX", minX, "maxX", maxX);
}

void TranslateControl::FixedUpdate() {
    Transform& t = transform();
    Vec3 p = t.position();
    // Without the clamp an overshoot could still be beyond the bound a step later and turn it back
    // outwards.
    p.x = mathf::Clamp(p.x, minX, maxX);
    t.SetPosition(p);
    if (p.x >= maxX || p.x <= minX) direction = -direction;
    // The sign is inverted: direction -1 gives -2 * -1 = +2 units per second.
    t.TranslateOwn({-2.f * static_cast<float>(direction) * Time::deltaTime(), 0, 0});
}

}  // namespace fh
