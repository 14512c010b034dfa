#include "mechanics/Translate.h"

#include "mechanics/MechanicsRules.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace fh {

void Translate::Start() { CheckBounds(*this, "minY", minY, "maxY", maxY); }

void Translate::Update() {
    Transform& t = transform();
    Vec3 p = t.position();
    p.y = mathf::Clamp(p.y, minY, maxY);
    t.SetPosition(p);
    if (p.y <= minY) {
        speed = 0.66f;
        direction = -direction;
    }
    if (p.y >= maxY) {
        speed = 0.46f;
        direction = -direction;
    }
    t.TranslateOwn({0, static_cast<float>(direction) * speed * Time::deltaTime(), 0});
}

}  // namespace fh
