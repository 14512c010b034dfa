#include "platform/physics/physics_world.h"

#include <algorithm>

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include "platform/core/time.h"
#include "platform/physics/box2d_convert.h"
#include "platform/physics/box2d_timer.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/contact_bridge.h"
#include "platform/physics/physics_settings.h"
#include "platform/physics/rigidbody2d.h"

namespace fh {

PhysicsWorld::PhysicsWorld()
    : bridge_(std::make_unique<ContactBridge>(matrix_)), world_(std::make_unique<b2World>(b2Vec2{0.f, -9.81f})) {
    world_->SetContactFilter(bridge_.get());
    world_->SetContactListener(bridge_.get());
    world_->SetAllowSleeping(true);  // per body: Rigidbody2D::sleepingAllowed
    detail::KeepPhysicsSettings();
    detail::KeepQuietBox2dTimer();
}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld* PhysicsWorld::Get() {
    Engine* e = Engine::Current();
    return e ? e->GetSystem<PhysicsWorld>() : nullptr;
}

Vec2 PhysicsWorld::gravity() const { return FromB2(world_->GetGravity()); }
void PhysicsWorld::SetGravity(Vec2 g) { world_->SetGravity(ToB2(g)); }

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    if (matrix_.Collide(a, b) == collide) return;
    matrix_.Set(a, b, collide);
    refilterAll_ = true;
}

void PhysicsWorld::Add(Rigidbody2D* rb) { bodies_.push_back(rb); }
void PhysicsWorld::Remove(Rigidbody2D* rb) { std::erase(bodies_, rb); }
void PhysicsWorld::Add(Collider2D* c) { colliders_.push_back(c); }
void PhysicsWorld::Remove(Collider2D* c) { std::erase(colliders_, c); }

void PhysicsWorld::SyncTransforms() {
    for (Rigidbody2D* rb : bodies_) rb->SyncFromTransform();
    for (Collider2D* c : colliders_) c->SyncFromTransform();
    if (refilterAll_) {
        refilterAll_ = false;
        for (Collider2D* c : colliders_)
            if (c->fixture_) c->fixture_->Refilter();
    }
}

void PhysicsWorld::FixedStep() {
    SyncTransforms();
    const float dt = Time::fixedDeltaTime();
    for (Rigidbody2D* rb : bodies_)
        if (rb->hasMove_ && rb->body_) {
            // A move is a velocity for one step, so what lies on the way is pushed, then the old velocity returns.
            rb->velocityBeforeMove_ = FromB2(rb->body_->GetLinearVelocity());
            b2Vec2 to = ToB2(rb->moveTarget_) - rb->body_->GetPosition();
            rb->body_->SetLinearVelocity({to.x / dt, to.y / dt});
        }
    world_->Step(dt, kVelocityIterations, kPositionIterations);
    ++steps_;
    for (Rigidbody2D* rb : bodies_)
        if (rb->hasMove_) {
            rb->hasMove_ = false;
            if (rb->body_) rb->body_->SetLinearVelocity(ToB2(rb->velocityBeforeMove_));
        }
    bridge_->FindKinematicTriggers(*world_, bodies_);
    for (Rigidbody2D* rb : bodies_) rb->SyncToTransform();
    bridge_->Deliver();
}

void PhysicsWorld::SceneCleared() { bridge_->SceneCleared(); }

}  // namespace fh
