/*
 * A patroller that moves along its own -x, so turning the object is all it takes to change course.
 * Each living frame clamps, steps, then tests the bounds. Once isDie is set the clamp stops too,
 * and no longer holds the body that the death sequence provides.
 */
#include "enemies/MudMonsterController.h"

#include "enemies/FlyerThrowerRules.h"
#include "level/GameController.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/physics/collider2d.h"

namespace fh {

void MudMonsterController::Start() {
    player = enemy::FindHero(*this);
    myAnimator = enemy::FindAnimator(*this);
    myCollider = GetComponent<BoxCollider2D>();
    if (speed == 0) speed = kDefaultSpeed;
}

void MudMonsterController::Update() {
    if (isDie) return;
    if (isNormal) Walk();
    else Crawl();
}

void MudMonsterController::Walk() {
    Transform& tf = transform();
    Vec3 p = tf.localPosition();
    p.x = mathf::Clamp(p.x, minX, maxX);
    tf.SetLocalPosition(p);
    tf.TranslateOwn({-speed * Time::deltaTime(), 0, 0});
    p = tf.localPosition();
    // The step may overshoot: from 0.01 to -0.003 with minX 0. The next frame's clamp restores 0
    // before stepping right, so the overshoot does not cause a second turn.
    if (p.x >= maxX || p.x <= minX) enemy::AddHalfTurn(tf);
}

void MudMonsterController::Crawl() {
    Transform& tf = transform();
    Vec3 p = tf.localPosition();
    p.x = mathf::Clamp(p.x, minX, maxX);
    p.y = mathf::Clamp(p.y, minY, maxY);
    tf.SetLocalPosition(p);
    // Unturned it runs left along the bottom; the -90 turn at the bottom left corner points own -x
    // up, and the next corners give right, then down.
    tf.TranslateOwn({-kCrawlSpeed * Time::deltaTime(), 0, 0});
    p = tf.localPosition();
    const bool right = p.x >= maxX, left = p.x <= minX, top = p.y >= maxY, bottom = p.y <= minY;
    // Only a corner turns it: a crawler on a side that no edge runs along stays held by the clamp.
    if ((right && top) || (right && bottom) || (left && bottom) || (left && top)) tf.Rotate(0, 0, -90);
}

void MudMonsterController::OnTriggerEnter2D(Collider2D* other) {
    enemy::TouchHurtsRightOrBulletKills(other, player, transform(), [this] { Die(); });
}

void MudMonsterController::Die() { enemy::DeathSequence(*this, kRules, &isDie, myAnimator, myCollider); }

}  // namespace fh
