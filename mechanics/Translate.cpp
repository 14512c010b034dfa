/*
 * Moves its object up and down with a separate speed for each way. Update clamps the height, turns
 * on a bound and then moves, so an overshoot lasts until the next frame's clamp. Start has to
 * replace bad speeds first, because Update uses them unchecked.
 */
#include "mechanics/Translate.h"

#include <cmath>
#include <string>

#include "mechanics/MechanicsRules.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace fh {

namespace {
/// A speed must be a positive number; anything else is reported and the default used.
float CheckedSpeed(const Component& c, const char* field, float value, float fallback) {
    // Zero, negative, infinite and NaN values all fall through to the default.
    if (std::isfinite(value) && value > 0.f) return value;
    ReportField(c, field, "is " + std::to_string(value) + "; it must be a positive number of units a second. Using " +
                              std::to_string(fallback) + ".");
    return fallback;
}
}  // namespace

void Translate::Start() {
    CheckBounds(*this, "minY", minY, "maxY", maxY);
    riseSpeed = CheckedSpeed(*this, "riseSpeed", riseSpeed, kRiseSpeed);
    sinkSpeed = CheckedSpeed(*this, "sinkSpeed", sinkSpeed, kSinkSpeed);
}

void Translate::Update() {
    Transform& t = transform();
    Vec3 p = t.position();
    // The clamp puts an overshoot exactly on the bound, so the move after the turn leaves it and
    // the direction flips once per arrival.
    p.y = mathf::Clamp(p.y, minY, maxY);
    t.SetPosition(p);
    if (p.y <= minY) {
        speed = riseSpeed;
        direction = -direction;
    }
    if (p.y >= maxY) {
        speed = sinkSpeed;
        // Placed at maxY, it turns from -1 to +1 first; the next frame clamps that rise away,
        // turns again and sinks.
        direction = -direction;
    }
    t.TranslateOwn({0, static_cast<float>(direction) * speed * Time::deltaTime(), 0});
}

}  // namespace fh
