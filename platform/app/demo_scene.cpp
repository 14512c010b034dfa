/*
 * Creates two boxes in code: a ground without a rigid body, and a body with one that starts above
 * it and can't rotate.
 */
#include "platform/app/demo_scene.h"

#include "platform/core/engine.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"

namespace fh {

void BuildDemoScene(Engine& engine) {
    GameObject* ground = engine.CreateObject("Ground");
    ground->SetTag("Ground");
    ground->SetLayer(8);
    ground->transform().SetPosition({0, 0, 0});
    auto* gc = ground->AddComponent<BoxCollider2D>();
    // Centred on y = 0 with height 2 x 0.5 = 1, so the top lies at kDemoGroundTop.
    gc->size = {40, 2 * kDemoGroundTop};

    GameObject* body = engine.CreateObject("Body");
    body->transform().SetPosition({0, kDemoDropHeight, 0});
    auto* rb = body->AddComponent<Rigidbody2D>();
    rb->freezeRotation = true;
    auto* bc = body->AddComponent<BoxCollider2D>();
    bc->size = {2 * kDemoBodyHalf, 2 * kDemoBodyHalf};
}

}  // namespace fh
