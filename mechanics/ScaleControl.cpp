#include "mechanics/ScaleControl.h"

#include "mechanics/MechanicsRules.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace fh {

void ScaleControl::Start() { CheckBounds(*this, "scaleMin", scaleMin, "scaleMax", scaleMax); }

void ScaleControl::Update() {
    if (Time::timeScale() <= 0.f) return;  // a fixed step per frame: it holds still while paused
    Vec3 s = transform().localScale();
    if (s.x <= scaleMin) increment = 0.006f;
    if (s.x >= scaleMax) increment = INCREMENT;
    s.x += increment;
    transform().SetLocalScale(s);
}

}  // namespace fh
