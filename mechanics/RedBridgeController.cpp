/*
 * Runs one alpha value back and forth and derives both the sprite's opacity and the collider's
 * solidity from it. Until timeDelay has run out, Update changes neither. Each hold is the 0.2
 * beyond an end, out and back: 0.4 / 0.8 = 0.5 s.
 */
#include "mechanics/RedBridgeController.h"

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/physics/collider2d.h"
#include "platform/render/sprite_renderer.h"

namespace fh {

void RedBridgeController::Start() {
    sr = GetComponent<SpriteRenderer>();
    myCollider = GetComponent<BoxCollider2D>();
    if (!sr) Debug::Log("RedBridgeController on '" + name() + "': no SpriteRenderer on the object; nothing fades.");
    if (!myCollider)
        Debug::Log("RedBridgeController on '" + name() + "': no BoxCollider2D on the object; nothing to stand on.");
}

void RedBridgeController::Update() {
    // Pulls an overshoot back to the bound, so the next step leaves it; otherwise a short frame
    // could still lie beyond it and turn the fade again.
    alpha = mathf::Clamp(alpha, -0.2f, 1.2f);
    if (timeDelay > 0.f) {
        timeDelay -= Time::deltaTime();
        return;
    }
    alpha += Time::deltaTime() * static_cast<float>(direction) * -0.8f;
    // The renderer keeps opacity within 0..1, so the overshoot either way shows as a hold.
    if (sr) sr->SetColor({1, 1, 1, mathf::Clamp01(alpha)});
    if (alpha <= -0.2f || alpha >= 1.2f) direction = -direction;
    if (myCollider) myCollider->SetTrigger(alpha <= 0.3f);
}

}  // namespace fh
