/*
 * Ties a component's settings to a live Box2D joint and keeps the two in step as objects wake,
 * move, switch off and die. Start and FixedUpdate both lead to Connect, which checks the fields,
 * finds the other body and hands world-space anchors to the subclass's Build. Box2D may free a
 * joint on its own, so the stored pointer is used only after connected() has found it in the
 * world's list. Disabling drops the joint but keeps the static end, which goes in OnDestroy.
 */
#include "platform/physics/joint2d.h"

#include <cfloat>
#include <cmath>
#include <string>

#include <box2d/b2_body.h>
#include <box2d/b2_distance_joint.h>
#include <box2d/b2_revolute_joint.h>
#include <box2d/b2_world.h>

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/physics/box2d_convert.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/pose.h"
#include "platform/physics/rigidbody2d.h"

namespace fh {

namespace {

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace

void detail::KeepJoints() {}

void Joint2D::Awake() { world_ = PhysicsWorld::Get(); }

void Joint2D::Start() { Connect(); }

// One flag covers all problems of a component: after the first message, a different fault stays
// silent too. Connect is retried from FixedUpdate, so without the flag a bad field would log at
// every step.
void Joint2D::Report(const std::string& problem) {
    if (reported_) return;
    reported_ = true;
    Debug::Log(std::string(ClassName()) + " on '" + name() + "': " + problem);
}

// Compares addresses before reading anything through joint_, which may dangle. The user data check
// rules out a newer joint that was allocated at the same address for another owner. The cost grows
// with the number of joints in the world.
bool Joint2D::connected() const {
    if (!joint_ || !world_) return false;
    // Box2D takes a joint down with either of its bodies: look for it rather than trust the pointer.
    for (b2Joint* j = world_->box2d().GetJointList(); j; j = j->GetNext())
        if (j == joint_) return j->GetUserData().pointer == reinterpret_cast<std::uintptr_t>(this);
    return false;
}

// Needs a non-null world_, which Connect has checked. The static body is made once and reused by
// later reconnects.
b2Body* Joint2D::OtherBody() {
    if (connectedBody)
        if (auto* rb = connectedBody->GetComponent<Rigidbody2D>(); rb && rb->body()) return rb->body();
    if (!ground_) {
        b2BodyDef def;
        def.type = b2_staticBody;
        // Without a connectedBody the static body stays at the origin with angle 0, so its local
        // points equal world points.
        if (connectedBody) {
            groundPosition_ = connectedBody->transform().position();
            groundRotation_ = connectedBody->transform().rotation();
            const BodyPose pose = PoseOf(connectedBody->transform());
            def.position = ToB2(pose.position);
            def.angle = pose.angle;
        }
        ground_ = world_->box2d().CreateBody(&def);
    }
    return ground_;
}

void Joint2D::Connect() {
    // Already being connected is a quiet exit, which lets callers ask again at any time.
    if (!world_ || connected() || !isActiveAndEnabled()) return;
    auto* rb = GetComponent<Rigidbody2D>();
    if (!rb || !rb->body()) {
        Report("needs a Rigidbody2D on the same object; no joint is made.");
        return;
    }
    if (connectedBody == gameObject()) {
        Report("field 'connectedBody' points at its own object; no joint is made.");
        return;
    }
    if (connectedBody && connectedBody->destroyed()) {
        Report("field 'connectedBody' points at a destroyed object; no joint is made.");
        return;
    }
    if (!Finite(anchor) || !Finite(connectedAnchor)) {
        Report("fields 'anchor' and 'connectedAnchor' must be finite points; no joint is made.");
        return;
    }
    // Code may have placed the objects since they woke: build from where they stand now.
    world_->SyncTransforms();
    b2Body* other = OtherBody();
    const Vec3 own = transform().TransformPoint(Vec3{anchor});
    // Worked out once per component: a reconnect keeps the first result even if the objects have
    // moved since. With this anchor at world (3, 2) and an unturned, unscaled connectedBody at (1,
    // 0), connectedAnchor becomes (2, 2); with no connectedBody it is (3, 2).
    if (autoConfigureConnectedAnchor && !anchorsConfigured_) {
        connectedAnchor = connectedBody ? connectedBody->transform().InverseTransformPoint(own).xy() : own.xy();
        anchorsConfigured_ = true;
    }
    const Vec2 otherPoint =
        connectedBody ? connectedBody->transform().TransformPoint(Vec3{connectedAnchor}).xy() : connectedAnchor;
    joint_ = Build(world_->box2d(), rb->body(), other, ToB2(own.xy()), ToB2(otherPoint));
    // Marks the joint as this component's; connected() fails without it. After a null result the
    // next FixedUpdate tries again.
    if (joint_) joint_->GetUserData().pointer = reinterpret_cast<std::uintptr_t>(this);
}

void Joint2D::Disconnect() {
    // If a body has already taken the joint down, there is nothing left to destroy and only the
    // stale pointer is cleared.
    if (connected()) world_->box2d().DestroyJoint(joint_);
    joint_ = nullptr;
}

void Joint2D::FixedUpdate() {
    if (!world_) return;
    if (!connected()) Connect();  // again after a re-enable, or once the body is there
    // A body-less anchor object that code moves (a platform, a shuttle) carries its end of the joint along.
    if (ground_ && Alive(connectedBody)) {
        const Transform& t = connectedBody->transform();
        // Compares with the last pose copied, so the static body is moved only when the object's
        // position or rotation has changed.
        if (!(t.position() == groundPosition_) || !(t.rotation() == groundRotation_)) {
            groundPosition_ = t.position();
            groundRotation_ = t.rotation();
            const BodyPose pose = PoseOf(t);
            ground_->SetTransform(ToB2(pose.position), pose.angle);
        }
    }
}

void Joint2D::OnDisable() { Disconnect(); }

void Joint2D::OnDestroy() {
    if (!world_) return;
    // The joint goes before the static body, because destroying a body also frees the joints
    // attached to it.
    Disconnect();
    if (ground_) world_->box2d().DestroyBody(ground_);
    ground_ = nullptr;
}

Vec2 Joint2D::worldAnchor() const {
    if (connected()) return FromB2(joint_->GetAnchorA());
    return transform().TransformPoint(Vec3{anchor}).xy();
}

Vec2 Joint2D::connectedWorldAnchor() const {
    if (connected()) return FromB2(joint_->GetAnchorB());
    return connectedBody ? connectedBody->transform().TransformPoint(Vec3{connectedAnchor}).xy() : connectedAnchor;
}

// ------------------------------------------------------------------------------------------------ hinge

b2Joint* HingeJoint2D::Build(b2World& world, b2Body* own, b2Body* other, const b2Vec2& ownAnchor,
                             const b2Vec2& otherAnchor) {
    b2RevoluteJointDef def;
    def.bodyA = own;
    def.bodyB = other;
    def.localAnchorA = own->GetLocalPoint(ownAnchor);
    def.localAnchorB = other->GetLocalPoint(otherAnchor);
    // Makes the joint angle 0 in the pose at creation: with this body at 30 degrees and the other
    // at 50, the reference is 20. A reconnect therefore measures limits from the new pose.
    def.referenceAngle = other->GetAngle() - own->GetAngle();
    def.collideConnected = enableCollision;
    float lower = lowerAngle, upper = upperAngle;
    if (useLimits && lower > upper) {
        Report("field 'lowerAngle' (" + std::to_string(lowerAngle) + ") is above 'upperAngle' (" +
               std::to_string(upperAngle) + "); the two are swapped.");
        // Only the local copies are swapped; the authored fields keep their values.
        std::swap(lower, upper);
    }
    // Box2D measures bodyB against bodyA; this body is A, so its own turn is the negated joint angle.
    def.enableLimit = useLimits;
    // Negating also exchanges the bounds: limits of -20 to 45 become -45 to 20 for Box2D.
    def.lowerAngle = -upper * kDeg2Rad;
    def.upperAngle = -lower * kDeg2Rad;
    def.enableMotor = useMotor;
    def.motorSpeed = -motorSpeed * kDeg2Rad;
    def.maxMotorTorque = maxMotorTorque > 0.f ? maxMotorTorque : 0.f;
    return world.CreateJoint(&def);
}

float HingeJoint2D::jointAngle() const {
    const b2Joint* j = joint();
    return j ? -static_cast<const b2RevoluteJoint*>(j)->GetJointAngle() * kRad2Deg : 0.f;
}

float HingeJoint2D::jointSpeed() const {
    const b2Joint* j = joint();
    return j ? -static_cast<const b2RevoluteJoint*>(j)->GetJointSpeed() * kRad2Deg : 0.f;
}

// --------------------------------------------------------------------------------------------- distance

b2Joint* DistanceJoint2D::Build(b2World& world, b2Body* own, b2Body* other, const b2Vec2& ownAnchor,
                                const b2Vec2& otherAnchor) {
    b2DistanceJointDef def;
    def.bodyA = own;
    def.bodyB = other;
    def.localAnchorA = own->GetLocalPoint(ownAnchor);
    def.localAnchorB = other->GetLocalPoint(otherAnchor);
    def.collideConnected = enableCollision;
    if (autoConfigureDistance) {
        // Overwrites the field on each connect, so a re-enabled joint takes the length it finds
        // then.
        distance = b2Distance(ownAnchor, otherAnchor);
    } else if (!(distance > 0.f) || !std::isfinite(distance)) {
        Report("field 'distance' is " + std::to_string(distance) + "; it must be above 0. Using where the ends are.");
        distance = b2Distance(ownAnchor, otherAnchor);
    }
    def.length = distance;
    if (frequency > 0.f && std::isfinite(frequency)) {
        // A spring: free to stretch and squash about its rest length.
        def.minLength = 0.f;
        def.maxLength = maxDistanceOnly ? distance : FLT_MAX;
        const float ratio = dampingRatio > 0.f ? dampingRatio : 0.f;
        // Derives stiffness from the bodies' masses at this moment; later mass changes don't
        // retune it. For a mass of 1 against a static end, frequency 2 and ratio 0.5 give a
        // stiffness of about 158 and damping of about 12.6.
        b2LinearStiffness(def.stiffness, def.damping, frequency, ratio, own, other);
    } else {
        // For a distance of 3, a rod gets the range 3 to 3 and a rope 0 to 3.
        def.minLength = maxDistanceOnly ? 0.f : distance;
        def.maxLength = distance;
    }
    return world.CreateJoint(&def);
}

float DistanceJoint2D::currentDistance() const {
    return Vec2::Distance(worldAnchor(), connectedWorldAnchor());
}

}  // namespace fh
