#include "mechanics/BulletTranslate.h"

#include "mechanics/MechanicsRules.h"
#include "pickups/BulletItemControl.h"
#include "platform/core/object.h"
#include "platform/core/time.h"

namespace fh {

void BulletTranslate::Start() {
    speed_ = 0.6f;
    direction_ = -1;
    isMove_ = false;
    item_ = GetComponent<BulletItemControl>();
    CheckBounds(*this, "minY", minY, "maxY", maxY);
}

void BulletTranslate::Update() {
    // The item flies to the counter on its own once collected: leave it alone.
    if (item_ && item_->IsCollected()) return;
    Transform& t = transform();
    Vec3 p = t.position();
    p.y = mathf::Clamp(p.y, minY, maxY);
    t.SetPosition(p);
    if (timeDelay >= 0.f) timeDelay -= Time::deltaTime();
    else isMove_ = true;
    if (p.y <= minY || p.y >= maxY) direction_ = -direction_;
    if (isMove_) t.TranslateOwn({0, static_cast<float>(direction_) * speed_ * Time::deltaTime(), 0});
}

}  // namespace fh
