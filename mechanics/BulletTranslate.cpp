/*
 * Each frame holds the item within its bounds, runs down the delay, and then moves it, turning at
 * either bound.
 */
#include "mechanics/BulletTranslate.h"

#include "mechanics/MechanicsRules.h"
#include "pickups/BulletItemControl.h"
#include "platform/core/object.h"
#include "platform/core/time.h"

namespace fh {

void BulletTranslate::Start() {
    speed = 0.6f;
    direction = -1;
    isMove = false;
    item = GetComponent<BulletItemControl>();
    CheckBounds(*this, "minY", minY, "maxY", maxY);
}

void BulletTranslate::Update() {
    // The item flies to the counter on its own once collected: leave it alone.
    if (item && item->IsCollected()) return;
    Transform& t = transform();
    Vec3 p = t.position();
    p.y = mathf::Clamp(p.y, minY, maxY);
    t.SetPosition(p);
    if (timeDelay >= 0.f) timeDelay -= Time::deltaTime();
    else isMove = true;
    // The clamp above lets this test catch an overshoot: with maxY 2, a height of 2.01 becomes 2
    // and direction 1 turns to -1.
    if (p.y <= minY || p.y >= maxY) direction = -direction;
    if (isMove) t.TranslateOwn({0, static_cast<float>(direction) * speed * Time::deltaTime(), 0});
}

}  // namespace fh
