/*
 * Keeps a sprite close to a target object, copies its facing, and drives its sorting layer and
 * animation from the hero's state. Start looks up the hero and animator, and FixedUpdate does the
 * rest in each physics step.
 */
#include "hero/BootStateControl.h"

#include <cmath>

#include "hero/PlayerController.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/animator.h"
#include "platform/render/sprite_renderer.h"

namespace fh {

void BootStateControl::Start() {
    playerControl = FindObjectOfType<PlayerController>();
    playerAnimator = GetComponent<Animator>();
    // Missing objects are only logged; FixedUpdate checks the pointers and skips the part that
    // needs them.
    if (!target) Debug::Log("BootStateControl on '" + name() + "': target is not set");
    if (!playerControl) Debug::Log("BootStateControl on '" + name() + "': no PlayerController in the scene");
}

void BootStateControl::FixedUpdate() {
    if (auto* sprite = GetComponent<SpriteRenderer>())
        sprite->sortingLayerName = (playerControl && playerControl->IsBoot()) ? "Player" : "Default";
    if (target) {
        // The share of the gap closed in this step. A 0.02 s step gives 0.8, so a gap of 1 unit
        // shrinks to 0.2; from 0.025 s on the cap of 1 puts the sprite right on the target.
        const float t = std::fmin(Time::fixedDeltaTime() * kFollowRate, 1.f);
        transform().SetPosition(Vec3::Lerp(transform().position(), target->transform().position(), t));
        // Faces left exactly when the target's forward axis points straight into the screen.
        if (target->transform().forward().z == -1.f)
            transform().SetRotation(Quat::Euler(0, 180, 0));
        else
            transform().SetRotation(Quat::Identity());
    }
    if (playerAnimator && playerControl) {
        const Rigidbody2D* body = playerControl->Body();
        // The sign is dropped, so -6 and 6 both give a speed of 6.
        playerAnimator->SetFloat("speed", body ? std::fabs(body->velocity().x) : 0.f);
        playerAnimator->SetBool("isJump", playerControl->isGround1);
        playerAnimator->SetBool("isCling", playerControl->isCling);
    }
}

// While a target is set, the next FixedUpdate replaces the rotation made by either method.
void BootStateControl::RotateLeft() { transform().Rotate(0, 180, 0); }
void BootStateControl::RotateRight() { transform().SetRotation(Quat::Identity()); }

}  // namespace fh
