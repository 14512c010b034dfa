/*
 * Squashes the spring a little each frame after a landing and then throws the hero. A landing sets
 * isSpring, Update shrinks the height while it is set, and either Update or LateUpdate ends the
 * squash through Throw.
 */
#include "mechanics/SpringController.h"

#include "hero/PlayerController.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody2d.h"

namespace fh {

namespace {
bool IsHero(const Collision2D& c) { return c.gameObject && c.gameObject->CompareTag("Player"); }
}  // namespace

void SpringController::Start() {
    player = FindObjectOfType<PlayerController>();
    if (!player) Debug::Log("SpringController on '" + name() + "': no hero in the scene; the spring throws nobody.");
}

void SpringController::OnCollisionEnter2D(const Collision2D& collision) {
    if (IsHero(collision) && !isSpringPlayer && !isSpring) {
        isSpring = true;
        squashStart = Time::timeAsDouble();
    }
}

void SpringController::OnCollisionExit2D(const Collision2D& collision) {
    if (!IsHero(collision)) return;
    isSpring = false;
    // Matters when the hero leaves mid-squash; after a throw the height is already back at 1.
    Invoke("NormalScale", 0.5f);
}

void SpringController::Update() {
    if (!isSpring) return;
    isSpringPlayer = false;
    Vec3 s = transform().localScale();
    // From 1 the height goes 0.9, 0.8, 0.7, and the third frame throws. Landing on a spring still
    // at 0.8 throws on the first.
    s.y = mathf::Clamp(s.y, 0.7f, 1.f) - 0.1f;
    transform().SetLocalScale(s);
    if (s.y > 0.7f) return;
    Throw();
}

void SpringController::LateUpdate() {
    // The window is the time since landing, so it grows with the squash.
    if (isSpring && player && player->JumpPressedWithin(static_cast<float>(Time::timeAsDouble() - squashStart)))
        Throw();
}

void SpringController::Throw() {
    // Cleared first, so LateUpdate does not throw again in a frame where Update already did.
    isSpring = false;
    Vec3 s = transform().localScale();
    s.y = 1.f;
    transform().SetLocalScale(s);
    // While this is set, a contact reported during the throw cannot start a new squash.
    isSpringPlayer = true;
    if (player && player->Body()) player->SpringThrow(kThrowForce);
    isSpringPlayer = false;
}

void SpringController::NormalScale() { transform().SetLocalScale({1, 1, 1}); }

}  // namespace fh
