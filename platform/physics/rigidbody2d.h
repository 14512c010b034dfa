#pragma once
#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/transform.h"
#include "platform/physics/pose.h"

class b2Body;

namespace fh {

class PhysicsWorld;
class Collider2D;

/// Authored as the int field bodyType: 0 dynamic, 1 kinematic, 2 static.
enum class BodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };

enum class ForceMode2D {
    Force,    ///< acts for exactly the next step: velocity changes by force * 0.02 / mass
    Impulse,  ///< changes the velocity at once by impulse / mass
};

/// A physics body for its object; the object's colliders become its fixtures. Authored fields edited directly
/// reach the body at the next step; the setters below act at once. Code that moves the object (or a parent)
/// teleports the body at the next step, keeping its velocity.
/// Speed cap: Box2D moves a body at most 2 units per 0.02 s step (b2_maxTranslation), so no body goes faster
/// than 100 units/s however it is pushed.
class Rigidbody2D : public Component {
    // What the body was given, next to the authored fields below: the step's field check compares them.
    struct Applied {
        int bodyType = -1;
        float mass = -1, gravityScale = 0, linearDrag = -1, angularDrag = -1;
        bool freezeRotation = false, bullet = false, sleepingAllowed = false;
    };
    Applied applied_;
    bool queued_ = false;      // on the world's list of bodies to sync
    bool appliedNaN_ = false;  // a float in applied_ is NaN

public:
    int bodyType = 0;               ///< 0 dynamic, 1 kinematic, 2 static
    float mass = 1;                 ///< the body's mass, whatever its colliders' densities
    float gravityScale = 1;         ///< multiplies the world gravity for this body
    float linearDrag = 0;           ///< Box2D linear damping
    float angularDrag = 0.05f;      ///< Box2D angular damping
    bool freezeRotation = false;    ///< the body never turns
    bool bullet = false;            ///< continuous collision against other moving bodies
    bool sleepingAllowed = false;   ///< a sleeping body misses begin reports, so it stays awake by default
    AUTHORED(Rigidbody2D, bodyType, mass, gravityScale, linearDrag, angularDrag, freezeRotation, bullet,
             sleepingAllowed)

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    Vec2 velocity() const;
    /// Takes effect at once.
    void SetVelocity(Vec2 v);
    /// Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void SetAngularVelocity(float degPerSecond);
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);

    BodyType2D type() const;
    void SetBodyType(BodyType2D t);
    bool isKinematic() const { return type() == BodyType2D::Kinematic; }
    void SetKinematic(bool on) { SetBodyType(on ? BodyType2D::Kinematic : BodyType2D::Dynamic); }
    void SetGravityScale(float g);
    void SetMass(float m);

    /// The body's position (the object's world position as of the last step or teleport).
    Vec2 position() const;
    /// Degrees, counter-clockwise on screen.
    float rotation() const;
    /// Moves the body to p during the next step, sweeping through what lies between (a kinematic mover
    /// carries what rests on it). The velocity is left as it was. A move is a speed too: at most 2 units a step.
    void MovePosition(Vec2 p);

    b2Body* body() const { return body_; }

private:
    friend class PhysicsWorld;
    friend class Collider2D;

    b2Body* EnsureBody();
    /// Pushes changed authored fields to the body.
    void ApplyFields();
    /// The body's mass is the authored one; the colliders only place its centre and inertia.
    void RefreshMass();
    /// Authored fields differ from what the body was given.
    bool FieldsEdited() const {
        // Bit patterns, compared all at once; a NaN applied never equals itself, so it counts as edited.
        if (appliedNaN_) return true;
        const std::uint32_t d =
            static_cast<std::uint32_t>(bodyType ^ applied_.bodyType) | Differ(mass, applied_.mass) |
            Differ(gravityScale, applied_.gravityScale) | Differ(linearDrag, applied_.linearDrag) |
            Differ(angularDrag, applied_.angularDrag) |
            static_cast<std::uint32_t>((freezeRotation != applied_.freezeRotation) | (bullet != applied_.bullet) |
                                       (sleepingAllowed != applied_.sleepingAllowed));
        return d != 0;
    }
    // The bits, not the values, so a NaN field still counts as edited (the browser build's library has no
    // std::bit_cast; both compilers have the builtin).
    static std::uint32_t Differ(float a, float b) {
        return __builtin_bit_cast(std::uint32_t, a) ^ __builtin_bit_cast(std::uint32_t, b);
    }
    void NoteAppliedNaN();
    // A member rather than a second base: a class of one base line keeps dynamic_cast on the fast path.
    struct Watch final : TransformWatcher {
        Rigidbody2D* owner = nullptr;
        void TransformChanged() override;
    };
    /// Applies edited fields, and teleports the body when code moved the object (or a parent); before a step.
    void SyncFromTransform();
    /// Writes the simulated pose back to the object; after each step.
    void SyncToTransform();
    void RememberPose();
    void DetachColliders();
    void AttachColliders();
    BodyType2D ValidatedType();

    PhysicsWorld* world_ = nullptr;
    b2Body* body_ = nullptr;
    Vec3 syncedPosition_;
    Quat syncedRotation_;
    PoseMemo poseMemo_;  // the pose last worked out from the transform, for moves that leave the turn as it was
    std::uint32_t order_ = 0;     // when it joined the world: bodies are synced in this order
    bool listedKinematic_ = false;
    bool watching_ = false;
    Watch watch_;  // told when the object moves
    Vec2 bodyPosition_{0, 0};
    float bodyAngle_ = 0;
    bool hasMove_ = false;
    Vec2 moveTarget_;
    Vec2 velocityBeforeMove_{0, 0};
    bool dying_ = false;  // OnDestroy is running: colliders must not build a body on it again
    bool reportedBadType_ = false;
    bool reportedBadMass_ = false;
};

}  // namespace fh
