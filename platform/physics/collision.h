#pragma once
#include "platform/core/math.h"

namespace fh {

class Collider2D;
class GameObject;
class Rigidbody2D;

/// One point of a solid contact, in world units.
struct ContactPoint2D {
    Vec2 point;
    /// Unit normal pointing from the other collider towards the receiving one.
    Vec2 normal;
    /// Negative while the shapes overlap.
    float separation = 0;
};

/// A solid contact as one side sees it. collider, gameObject and rigidbody are the OTHER side's; the
/// receiver's own are ownCollider and ownRigidbody. An end report carries no contact points.
struct Collision2D {
    Collider2D* collider = nullptr;
    GameObject* gameObject = nullptr;
    /// Null when the other collider has no Rigidbody2D of its own.
    Rigidbody2D* rigidbody = nullptr;
    Collider2D* ownCollider = nullptr;
    Rigidbody2D* ownRigidbody = nullptr;
    /// The other body's velocity minus the receiver's, when the contact began (or ended).
    Vec2 relativeVelocity;
    int contactCount = 0;
    ContactPoint2D contacts[2];
};

}  // namespace fh
