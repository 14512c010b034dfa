#pragma once
// Joints between a body and an anchor: what makes axes, hanging weights and rocking planks swing. A joint sits
// on an object with a Rigidbody2D and ties it to `connectedBody` (that object's Rigidbody2D, or, when it has
// none, a static point that follows the object), or to a fixed point in the world when `connectedBody` is empty.
#include "platform/core/component.h"
#include "platform/core/math.h"

class b2Body;
class b2Joint;
class b2World;
struct b2Vec2;

namespace fh {

class PhysicsWorld;
class Rigidbody2D;

/// What every joint shares. Anchors are points in an object's own space (scale and turn applied).
class Joint2D : public Component {
public:
    /// The other end; empty: a fixed point in the world.
    GameObject* connectedBody = nullptr;
    /// Where the joint holds this body, in its own space.
    Vec2 anchor;
    /// Where it holds the other end, in connectedBody's own space (world space when connectedBody is empty).
    Vec2 connectedAnchor;
    /// When set, connectedAnchor is worked out when the joint is made so that both anchors start on one point.
    bool autoConfigureConnectedAnchor = true;
    /// The two ends still collide with each other.
    bool enableCollision = false;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// The joint exists in the world now (it is made at start and again after a re-enable).
    bool connected() const;
    /// Where the joint holds this body and the other end, in world units, as of the last step.
    Vec2 worldAnchor() const;
    Vec2 connectedWorldAnchor() const;
    b2Joint* joint() const { return connected() ? joint_ : nullptr; }

protected:
    /// Makes the Box2D joint; both world anchors are given in world units.
    virtual b2Joint* Build(b2World& world, b2Body* own, b2Body* other, const b2Vec2& ownAnchor,
                           const b2Vec2& otherAnchor) = 0;
    /// Logs a fault of this joint's authored data once.
    void Report(const std::string& problem);

private:
    void Connect();
    void Disconnect();
    /// The body of the other end: connectedBody's Rigidbody2D or a static point of this joint's own.
    b2Body* OtherBody();

    PhysicsWorld* world_ = nullptr;
    b2Joint* joint_ = nullptr;
    b2Body* ground_ = nullptr;  // the static other end when connectedBody has no body of its own
    Vec3 groundPosition_;
    Quat groundRotation_;
    bool anchorsConfigured_ = false;
    bool reported_ = false;
};

/// The body turns about one point (a hinge). Angles in degrees, counter-clockwise.
class HingeJoint2D : public Joint2D {
public:
    bool useLimits = false;
    float lowerAngle = 0;      ///< relative to the angle between the ends when the joint was made
    float upperAngle = 0;
    bool useMotor = false;
    float motorSpeed = 0;      ///< degrees per second
    float maxMotorTorque = 0;
    AUTHORED(HingeJoint2D, connectedBody, anchor, connectedAnchor, autoConfigureConnectedAnchor, enableCollision,
             useLimits, lowerAngle, upperAngle, useMotor, motorSpeed, maxMotorTorque)

    /// The turn of this body relative to the other end since the joint was made, degrees.
    float jointAngle() const;
    /// Degrees per second.
    float jointSpeed() const;

protected:
    b2Joint* Build(b2World& world, b2Body* own, b2Body* other, const b2Vec2& ownAnchor,
                   const b2Vec2& otherAnchor) override;
};

/// The anchors keep their distance: a rod (frequency 0), a rope (maxDistanceOnly) or a spring (frequency above 0).
class DistanceJoint2D : public Joint2D {
public:
    /// By default the other end is held at connectedBody's own position (the pivot), not beside this body.
    DistanceJoint2D() { autoConfigureConnectedAnchor = false; }
    /// The distance between the anchors, or worked out from where they are when the joint is made.
    float distance = 1;
    bool autoConfigureDistance = true;
    /// Only the longest distance holds: the anchors may come closer (a slack rope).
    bool maxDistanceOnly = false;
    /// Oscillations per second of a spring; 0 keeps the distance rigidly.
    float frequency = 0;
    /// 0 bounces for ever, 1 settles without overshooting.
    float dampingRatio = 0;
    AUTHORED(DistanceJoint2D, connectedBody, anchor, connectedAnchor, autoConfigureConnectedAnchor, enableCollision,
             distance, autoConfigureDistance, maxDistanceOnly, frequency, dampingRatio)

    /// The distance between the anchors now.
    float currentDistance() const;

protected:
    b2Joint* Build(b2World& world, b2Body* own, b2Body* other, const b2Vec2& ownAnchor,
                   const b2Vec2& otherAnchor) override;
};

namespace detail {
/// Referenced by code that relies on the joints being creatable by name: keeps this file in the link.
void KeepJoints();
}  // namespace detail

}  // namespace fh
