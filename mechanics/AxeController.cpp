#include "mechanics/AxeController.h"

#include <cmath>

#include "hero/PlayerController.h"
#include "mechanics/MechanicsRules.h"
#include "mechanics/RopeLine.h"
#include "platform/core/engine.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/joint2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"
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
    body = GetComponent<Rigidbody2D>();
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

void AxeController::FixedUpdate() {
    PhysicsWorld* world = PhysicsWorld::Get();
    if (!body || !world || body->bodyType != static_cast<int>(BodyType2D::Dynamic)) return;
    const float pull = -world->gravity().y * body->gravityScale;
    const float height = transform().position().y;
    const Vec2 v = body->velocity();
    const float energy = 0.5f * (v.x * v.x + v.y * v.y) + pull * height;
    if (!hasSwingEnergy) {
        swingEnergy = energy;  // as the level starts it: at rest, out to one side
        hasSwingEnergy = true;
        return;
    }
    // Near the ends of the swing the blade barely moves: leave it to turn there by itself.
    const float speed = std::sqrt(v.x * v.x + v.y * v.y);
    const float wanted = 2.f * (swingEnergy - pull * height);
    if (speed < 1e-3f || wanted <= 0.f) return;
    body->SetVelocity(v * (std::sqrt(wanted) / speed));
}

void AxeController::OnTriggerEnter2D(Collider2D* other) {
    if (!other || !other->gameObject()->CompareTag("Player")) return;
    // Always to the right, wherever the hero meets the blade.
    if (player && !player->IsUnDying()) player->Bleed(1);
}

}  // namespace fh
