#include "mechanics/AxeController.h"

#include <cmath>

#include "hero/PlayerController.h"
#include "mechanics/MechanicsRules.h"
#include "mechanics/RopeLine.h"
#include "platform/core/engine.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/joint2d.h"
#include "platform/render/line_renderer.h"

namespace fh {

float AxeController::SwingAngle(Vec3 position, Vec3 pivot) {
    const Vec3 v = position - pivot;
    const float length = v.Length();
    if (length < 1e-15f) return 0.f;  // on the pivot: no direction to point in
    // The angle to straight down (0, -1, 0): its cosine is -v.y / |v|.
    const float degrees = std::acos(mathf::Clamp(-v.y / length, -1.f, 1.f)) * kRad2Deg;
    return v.x < 0.f ? -degrees : degrees;
}

void AxeController::Start() {
    detail::KeepJoints();  // the level data swings the axe on a joint made by name
    player = FindObjectOfType<PlayerController>();
    CheckReference(*this, "fixedPoint", fixedPoint);
    CheckReference(*this, "posLine", posLine);
}

void AxeController::createLine() { lineRenderer = CreateLine(gameObject(), mat); }

void AxeController::Update() {
    if (fixedPoint) {
        currentVector = transform().position() - fixedPoint->transform().position();
        angle = SwingAngle(transform().position(), fixedPoint->transform().position());
        transform().SetRotation(Quat::Euler(0, 0, angle));
    }
    if (!Alive(lineRenderer)) createLine();
    DrawRope(lineRenderer, posLine, transform().position());
}

void AxeController::OnTriggerEnter2D(Collider2D* other) {
    if (!other || !other->gameObject()->CompareTag("Player")) return;
    // Always to the right, wherever the hero meets the blade.
    if (player && !player->IsUnDying()) player->Bleed(1);
}

}  // namespace fh
