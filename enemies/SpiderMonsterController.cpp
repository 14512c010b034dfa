#include "enemies/SpiderMonsterController.h"

#include <optional>

#include "enemies/FlyerThrowerRules.h"
#include "level/GameController.h"
#include "mechanics/RopeLine.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/collision.h"
#include "platform/render/line_renderer.h"

namespace fh {

void SpiderMonsterController::Start() {
    player = enemy::FindHero(*this);
    myAnimator = enemy::FindAnimator(*this);
    myCollider = GetComponent<BoxCollider2D>();
    enemy::Require(*this, posLine != nullptr, "no posLine: its thread is not drawn");
}

void SpiderMonsterController::createLine() {
    // Only the sorting layer: the thread keeps each line's own order.
    lineRenderer = CreateLine(gameObject(), mat, kThreadLayer, std::nullopt);
}

void SpiderMonsterController::Update() {
    Transform& tf = transform();
    if (!Alive(lineRenderer) || !Alive(lineRenderer->gameObject())) createLine();
    if (!isDie) DrawRope(lineRenderer, posLine, tf.position());
    if (!isDie)
        enemy::StompTest(tf, playerLayer, kRules.stomp, player, isRaycast, isDie, [this] { Die(); });

    enemy::ClampY(tf, minY, maxY);
    if (!isDie && isMove) tf.TranslateOwn({0, kSpeed * Time::deltaTime() * static_cast<float>(directionY), 0});
    // Runs in every frame spent on a bound: the flips and the pending calls pile up, as the rest relies on.
    if (enemy::AtBoundY(tf, minY, maxY)) {
        isMove = false;
        directionY = -directionY;
        Invoke("TimeDelay", kRestSeconds);
    }
}

void SpiderMonsterController::TimeDelay() { isMove = true; }

void SpiderMonsterController::OnCollisionEnter2D(const Collision2D& collision) {
    if (!enemy::IsHero(collision.gameObject)) return;
    if (enemy::IsUndying(player)) Die();
    else enemy::HurtHero(player, enemy::PushOf(kRules, transform()));
}

void SpiderMonsterController::OnTriggerEnter2D(Collider2D* other) {
    GameObject* obj = other ? other->gameObject() : nullptr;
    if (enemy::IsBullet(obj)) enemy::BulletHit(obj, GameController::Instance(), transform(), [this] { Die(); });
}

void SpiderMonsterController::Die() {
    minY = enemy::kLowest;  // the clamp no longer holds it up
    enemy::DeathSequence(*this, kRules, &isDie, myAnimator, myCollider);
    // It drops off its thread (the first child) at once.
    if (GameObject* first = gameObject()->GetChild(0)) Destroy(first);
}

}  // namespace fh
