#include "platform/physics/rigidbody2d.h"

#include <cmath>
#include <string>

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/physics/box2d_convert.h"
#include "platform/physics/contact_bridge.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics_world.h"

namespace fh {

namespace {

b2BodyType ToB2(BodyType2D t) {
    switch (t) {
        case BodyType2D::Kinematic: return b2_kinematicBody;
        case BodyType2D::Static: return b2_staticBody;
        case BodyType2D::Dynamic: break;
    }
    return b2_dynamicBody;
}

float Deg(float rad) { return rad * kRad2Deg; }

}  // namespace

void Rigidbody2D::Awake() {
    world_ = PhysicsWorld::Get();
    if (!world_) {
        Debug::Log("Rigidbody2D on '" + name() + "': no PhysicsWorld system in the engine; the body is not simulated.");
        return;
    }
    order_ = world_->NextBodyOrder();
    world_->Add(this);
    watch_.owner = this;
    transform().AddWatcher(&watch_);
    watching_ = true;
    EnsureBody();
    AttachColliders();
}

void Rigidbody2D::Watch::TransformChanged() { owner->world_->MarkChanged(owner); }

BodyType2D Rigidbody2D::ValidatedType() {
    if (bodyType >= 0 && bodyType <= 2) return static_cast<BodyType2D>(bodyType);
    if (!reportedBadType_) {
        reportedBadType_ = true;
        Debug::Log("Rigidbody2D on '" + name() + "': field 'bodyType' is " + std::to_string(bodyType) +
                   "; expected 0 (dynamic), 1 (kinematic) or 2 (static). Using dynamic.");
    }
    return BodyType2D::Dynamic;
}

b2Body* Rigidbody2D::EnsureBody() {
    if (body_ || !world_ || dying_) return body_;
    BodyPose pose = PoseOf(transform());
    b2BodyDef def;
    def.type = ToB2(ValidatedType());
    def.position = ToB2(pose.position);
    def.angle = pose.angle;
    def.enabled = false;  // OnEnable turns it on; an object born inactive stays out of the world
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    body_ = world_->box2d().CreateBody(&def);
    applied_ = Applied{};
    ApplyFields();
    RememberPose();
    return body_;
}

void Rigidbody2D::AttachColliders() {
    // Colliders that woke before this body was added run on static bodies of their own: bring them over.
    gameObject()->ForEachComponent<Collider2D>([this](Collider2D* c) {
        if (c->fixture_ && c->rigidbody_ != this) c->Reattach();
    });
}

void Rigidbody2D::DetachColliders() {
    gameObject()->ForEachComponent<Collider2D>([this](Collider2D* c) {
        if (c->rigidbody_ == this) c->DestroyFixture();
    });
}

void Rigidbody2D::OnEnable() {
    if (!body_) return;
    // A pooled object is placed while inactive: start from where it is now.
    BodyPose pose = PoseOf(transform());
    body_->SetTransform(ToB2(pose.position), pose.angle);
    RememberPose();
    body_->SetEnabled(true);
}

void Rigidbody2D::OnDisable() {
    if (!body_) return;
    gameObject()->ForEachComponent<Collider2D>([this](Collider2D* c) {
        if (c->rigidbody_ == this) world_->contacts().ForgetCollider(c);
    });
    body_->SetEnabled(false);
}

void Rigidbody2D::OnDestroy() {
    if (!world_) return;
    dying_ = true;
    world_->Remove(this);
    if (watching_) transform().RemoveWatcher(&watch_);
    watching_ = false;
    if (!body_) return;
    b2Body* dying = body_;
    DetachColliders();
    body_ = nullptr;  // colliders looking for a body now skip this one
    world_->box2d().DestroyBody(dying);
    // Colliders that stay behind fall back to static bodies of their own.
    gameObject()->ForEachComponent<Collider2D>([](Collider2D* c) {
        if (c->wantsFixture_ && !c->fixture_) c->CreateFixture();
    });
}

void Rigidbody2D::ApplyFields() {
    if (!body_) return;
    const bool first = applied_.bodyType < 0;
    bool massDirty = first || mass != applied_.mass;
    const BodyType2D type = ValidatedType();
    if (first || static_cast<int>(type) != applied_.bodyType) {
        applied_.bodyType = static_cast<int>(type);
        world_->TypeApplied(this, type == BodyType2D::Kinematic);
        // SetType ends every contact of the body; the new kind's contacts begin at the next step.
        if (body_->GetType() != ToB2(type)) {
            body_->SetType(ToB2(type));
            // Look for the new kind's contacts at the start of the next step, not at its end: an overlap that
            // goes on across the switch then reports nothing.
            body_->SetTransform(body_->GetPosition(), body_->GetAngle());
        }
        massDirty = true;
    }
    if (first || gravityScale != applied_.gravityScale) {
        applied_.gravityScale = gravityScale;
        body_->SetGravityScale(std::isfinite(gravityScale) ? gravityScale : 1.f);
    }
    if (first || linearDrag != applied_.linearDrag) {
        applied_.linearDrag = linearDrag;
        body_->SetLinearDamping(linearDrag > 0.f ? linearDrag : 0.f);
    }
    if (first || angularDrag != applied_.angularDrag) {
        applied_.angularDrag = angularDrag;
        body_->SetAngularDamping(angularDrag > 0.f ? angularDrag : 0.f);
    }
    if (first || freezeRotation != applied_.freezeRotation) {
        applied_.freezeRotation = freezeRotation;
        body_->SetFixedRotation(freezeRotation);
        massDirty = true;
    }
    if (first || bullet != applied_.bullet) {
        applied_.bullet = bullet;
        body_->SetBullet(bullet);
    }
    if (first || sleepingAllowed != applied_.sleepingAllowed) {
        applied_.sleepingAllowed = sleepingAllowed;
        body_->SetSleepingAllowed(sleepingAllowed);
    }
    if (massDirty) RefreshMass();
    NoteAppliedNaN();
}

void Rigidbody2D::NoteAppliedNaN() {
    appliedNaN_ = std::isnan(applied_.mass) || std::isnan(applied_.gravityScale) || std::isnan(applied_.linearDrag) ||
                  std::isnan(applied_.angularDrag);
}

void Rigidbody2D::RefreshMass() {
    if (!body_) return;
    float m = mass;
    if (!(m > 0.f) || !std::isfinite(m)) {
        if (!reportedBadMass_) {
            reportedBadMass_ = true;
            Debug::Log("Rigidbody2D on '" + name() + "': field 'mass' is " + std::to_string(mass) +
                       "; it must be above 0. Using 1.");
        }
        m = 1.f;
    } else {
        reportedBadMass_ = false;
    }
    applied_.mass = mass;
    NoteAppliedNaN();
    if (body_->GetType() != b2_dynamicBody) return;
    body_->ResetMassData();
    b2MassData md;
    body_->GetMassData(&md);
    // Box2D reports mass 1 for a body whose fixtures carry no density; the inertia is then 0.
    if (md.mass > 0.f) md.I *= m / md.mass;
    md.mass = m;
    body_->SetMassData(&md);
}

void Rigidbody2D::RememberPose() {
    syncedPosition_ = transform().position();
    syncedRotation_ = transform().rotation();
    if (body_) {
        bodyPosition_ = FromB2(body_->GetPosition());
        bodyAngle_ = body_->GetAngle();
    }
}

void Rigidbody2D::SyncFromTransform() {
    if (!body_ || !body_->IsEnabled()) return;
    ApplyFields();
    const Vec3 p = transform().position();
    const Quat q = transform().rotation();
    if (p == syncedPosition_ && q == syncedRotation_) return;
    // Code (or a moving parent) put the object somewhere else: the body jumps there, keeping its velocity.
    const BodyPose pose = poseMemo_.Of(p, q, Vec3{1, 1, 1});
    if (pose.position != FromB2(body_->GetPosition()) || pose.angle != body_->GetAngle())
        body_->SetTransform(ToB2(pose.position), pose.angle);
    RememberPose();
}

void Rigidbody2D::SyncToTransform() {
    if (!body_ || !body_->IsEnabled() || body_->GetType() == b2_staticBody) return;
    const Vec2 p = FromB2(body_->GetPosition());
    const float a = body_->GetAngle();
    if (p == bodyPosition_ && a == bodyAngle_) return;
    Transform& t = transform();
    t.SetPosition({p.x, p.y, t.position().z});
    // Only the turn about the screen axis is the body's; a half turn about y or a mirror stays as it was.
    if (a != bodyAngle_) t.SetRotation(Quat::Euler(0, 0, Deg(a - bodyAngle_)) * t.rotation());
    RememberPose();
}

Vec2 Rigidbody2D::velocity() const { return body_ ? FromB2(body_->GetLinearVelocity()) : Vec2{}; }

void Rigidbody2D::SetVelocity(Vec2 v) {
    if (body_) body_->SetLinearVelocity(ToB2(v));
}

float Rigidbody2D::angularVelocity() const { return body_ ? Deg(body_->GetAngularVelocity()) : 0.f; }

void Rigidbody2D::SetAngularVelocity(float degPerSecond) {
    if (body_) body_->SetAngularVelocity(degPerSecond * kDeg2Rad);
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    if (!body_) return;
    ApplyFields();  // a mass or type set just now counts for this push
    if (mode == ForceMode2D::Impulse) body_->ApplyLinearImpulseToCenter(ToB2(force), true);
    else body_->ApplyForceToCenter(ToB2(force), true);
}

BodyType2D Rigidbody2D::type() const {
    return (bodyType >= 0 && bodyType <= 2) ? static_cast<BodyType2D>(bodyType) : BodyType2D::Dynamic;
}

void Rigidbody2D::SetBodyType(BodyType2D t) {
    bodyType = static_cast<int>(t);
    ApplyFields();
}

void Rigidbody2D::SetGravityScale(float g) {
    gravityScale = g;
    ApplyFields();
}

void Rigidbody2D::SetMass(float m) {
    mass = m;
    ApplyFields();
}

Vec2 Rigidbody2D::position() const {
    return body_ ? FromB2(body_->GetPosition()) : transform().position().xy();
}

float Rigidbody2D::rotation() const { return body_ ? Deg(body_->GetAngle()) : transform().rotation().ScreenAngle(); }

void Rigidbody2D::MovePosition(Vec2 p) {
    if (!hasMove_ && world_ && !dying_) world_->MoveRequested(this);
    hasMove_ = world_ && !dying_;
    moveTarget_ = p;
}

}  // namespace fh
