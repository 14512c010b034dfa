#include "mechanics/RedBridgeController.h"

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/physics/collider2d.h"
#include "platform/render/sprite_renderer.h"

namespace fh {

void RedBridgeController::Start() {
    sr_ = GetComponent<SpriteRenderer>();
    myCollider_ = GetComponent<BoxCollider2D>();
    if (!sr_) Debug::Log("RedBridgeController on '" + name() + "': no SpriteRenderer on the object; nothing fades.");
    if (!myCollider_)
        Debug::Log("RedBridgeController on '" + name() + "': no BoxCollider2D on the object; nothing to stand on.");
}

void RedBridgeController::Update() {
    alpha_ = mathf::Clamp(alpha_, -0.2f, 1.2f);
    if (timeDelay > 0.f) {
        timeDelay -= Time::deltaTime();
        return;
    }
    alpha_ += Time::deltaTime() * static_cast<float>(direction_) * -0.8f;
    // The renderer keeps opacity within 0..1, so the overshoot either way shows as a hold.
    if (sr_) sr_->SetColor({1, 1, 1, mathf::Clamp01(alpha_)});
    if (alpha_ <= -0.2f || alpha_ >= 1.2f) direction_ = -direction_;
    if (myCollider_) myCollider_->SetTrigger(alpha_ <= 0.3f);
}

}  // namespace fh
