/*
 * Runs the Box2D simulation for the engine and tracks which bodies and colliders need attention
 * around a step. Components register themselves and report changes, which collect in flagged lists
 * until SyncTransforms drains them. FixedStep then turns requested moves into velocities, steps
 * the world, restores those velocities, writes poses back and delivers contacts. That order
 * matters: contact handlers run last, when objects already stand at their new poses.
 */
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
    changedBodies_.reserve(64);
    changedColliders_.reserve(256);
    moving_.reserve(16);
}

// Defined here because destroying the unique_ptr members needs the complete types. world_ is
// declared after bridge_, so it dies first and its raw filter and listener pointers never dangle.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld* PhysicsWorld::Get() {
    Engine* e = Engine::Current();
    return e ? e->GetSystem<PhysicsWorld>() : nullptr;
}

Vec2 PhysicsWorld::gravity() const { return FromB2(world_->GetGravity()); }
void PhysicsWorld::SetGravity(Vec2 g) { world_->SetGravity(ToB2(g)); }

// Contacts that already exist were filtered under the old matrix, so a real change asks the next
// sync to refilter the fixtures.
void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    if (matrix_.Collide(a, b) == collide) return;
    matrix_.Set(a, b, collide);
    refilterAll_ = true;
}

void PhysicsWorld::Add(Rigidbody2D* rb) { bodies_.push_back(rb); }

// Each flag tells whether the body is on that list, which skips needless searches and leaves no
// pointer to a dying body behind.
void PhysicsWorld::Remove(Rigidbody2D* rb) {
    std::erase(bodies_, rb);
    if (rb->queued_) std::erase(changedBodies_, rb);
    rb->queued_ = false;
    if (rb->listedKinematic_) std::erase(kinematic_, rb);
    rb->listedKinematic_ = false;
    if (rb->hasMove_) std::erase(moving_, rb);
    rb->hasMove_ = false;
}

// Doesn't check for duplicates: MovePosition calls this only while hasMove_ is false.
void PhysicsWorld::MoveRequested(Rigidbody2D* rb) { moving_.push_back(rb); }

void PhysicsWorld::Add(Collider2D* c) { colliders_.push_back(c); }

void PhysicsWorld::Remove(Collider2D* c) {
    std::erase(colliders_, c);
    if (c->queued_) std::erase(changedColliders_, c);
    c->queued_ = false;
}

void PhysicsWorld::MarkChanged(Rigidbody2D* rb) {
    if (rb->queued_) return;
    rb->queued_ = true;
    changedBodies_.push_back(rb);
}

void PhysicsWorld::MarkChanged(Collider2D* c) {
    if (c->queued_) return;
    c->queued_ = true;
    changedColliders_.push_back(c);
}

void PhysicsWorld::TypeApplied(Rigidbody2D* rb, bool kinematic) {
    if (kinematic == rb->listedKinematic_) return;
    rb->listedKinematic_ = kinematic;
    if (kinematic) kinematic_.push_back(rb);
    else std::erase(kinematic_, rb);
}

void PhysicsWorld::SyncTransforms() {
    // Authored fields are written directly by code: a plain comparison with what was applied finds the edits.
    for (Rigidbody2D* rb : bodies_)
        if (!rb->queued_ && rb->FieldsEdited()) MarkChanged(rb);
    for (Collider2D* c : colliders_)
        if (!c->queued_ && c->FieldsEdited()) MarkChanged(c);
    // Box2D's broad phase pairs moved shapes in the order they moved: keep the order the world was built in.
    // (A sync may list more as it goes, so the lists are walked by index.)
    const auto syncInOrder = [](auto& changed, auto builtBefore) {
        if (changed.size() > 1) std::sort(changed.begin(), changed.end(), builtBefore);
        for (std::size_t i = 0; i < changed.size(); ++i) {
            // Cleared before the sync, so a change made during it can queue the item again; the
            // loop reaches that entry before the list is cleared.
            changed[i]->queued_ = false;
            changed[i]->SyncFromTransform();
        }
        changed.clear();
    };
    // Bodies go first, so a collider marked while they sync is still handled in this pass.
    syncInOrder(changedBodies_, [](const Rigidbody2D* x, const Rigidbody2D* y) { return x->order_ < y->order_; });
    syncInOrder(changedColliders_, [](const Collider2D* x, const Collider2D* y) { return x->serial_ < y->serial_; });
    // Comes after the collider sync so that fixtures built there are refiltered too.
    if (refilterAll_) {
        refilterAll_ = false;
        for (Collider2D* c : colliders_)
            if (c->fixture_) c->fixture_->Refilter();
    }
}

void PhysicsWorld::FixedStep() {
    SyncTransforms();
    const float dt = Time::fixedDeltaTime();
    for (Rigidbody2D* rb : moving_)
        if (rb->body_) {
            // A move is a velocity for one step, so what lies on the way is pushed, then the old velocity returns.
            rb->velocityBeforeMove_ = FromB2(rb->body_->GetLinearVelocity());
            // A target 0.1 units to the right with dt 0.02 gives 5 units/s, which covers the gap
            // in one step.
            b2Vec2 to = ToB2(rb->moveTarget_) - rb->body_->GetPosition();
            rb->body_->SetLinearVelocity({to.x / dt, to.y / dt});
        }
    world_->Step(dt, kVelocityIterations, kPositionIterations);
    ++steps_;
    // Resetting hasMove_ lets a contact handler request a move for the next step.
    for (Rigidbody2D* rb : moving_) {
        rb->hasMove_ = false;
        if (rb->body_) rb->body_->SetLinearVelocity(ToB2(rb->velocityBeforeMove_));
    }
    moving_.clear();
    bridge_->FindKinematicTriggers(*world_, kinematic_);
    // Writing a transform may queue its body again, but the pose remembered afterwards keeps the
    // next sync from teleporting it.
    for (Rigidbody2D* rb : bodies_) rb->SyncToTransform();
    bridge_->Deliver();
}

void PhysicsWorld::SceneCleared() { bridge_->SceneCleared(); }

}  // namespace fh
