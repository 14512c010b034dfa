#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>


#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/transform.h"
#include "platform/physics/pose.h"

class b2Body;
class b2Fixture;

namespace fh {

class PhysicsWorld;
class Rigidbody2D;
class ContactBridge;

/// An axis-aligned box in world units.
struct Bounds2D {
    Vec2 min, max;
    Vec2 center() const { return (min + max) * 0.5f; }
    Vec2 size() const { return max - min; }
    Vec2 extents() const { return (max - min) * 0.5f; }
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

struct ShapeBuffer;

/// A solid or trigger shape on its object. It is a fixture of the object's Rigidbody2D, or of a static body of
/// its own that follows the object whenever code moves it (or a parent); a collider on a child object does not
/// join its parent's body. Authored fields shared by every shape: isTrigger, friction, bounciness, density,
/// offset. Edits of the fields reach the fixture at the next step (set them before adding the component to
/// have them at once); SetTrigger acts at once.
class Collider2D : public Component {
private:
    // The step's field check reads the last members here, the authored fields below and the subclass's shape
    // fields after them: they are declared together so that the check reads them in one go.
    PhysicsWorld* world_ = nullptr;
    b2Body* ownBody_ = nullptr;        // the static body of a collider without a Rigidbody2D
    Rigidbody2D* rigidbody_ = nullptr; // the body the fixture belongs to, when not ownBody_
    std::uint32_t serial_ = 0;
    int layer_ = 0;
    bool wantsFixture_ = false;
    bool watching_ = false;
    // A member rather than a second base: a class of one base line keeps dynamic_cast on the fast path.
    struct Watch final : TransformWatcher {
        Collider2D* owner = nullptr;
        void TransformChanged() override;
    };
    Watch watch_;  // told when the object moves
    mutable unsigned reportedBad_ = 0;
    // What the fixture was built from, to notice changes.
    Vec3 syncedPosition_;
    Quat syncedRotation_;
    // The scene makeup at which attachedRigidbody last found no body on the object (kNoMakeup: not known).
    static constexpr std::uint64_t kNoMakeup = ~std::uint64_t{0};
    mutable std::uint64_t noBodySince_ = kNoMakeup;
    PoseMemo poseMemo_;  // the pose last worked out from the transform, for moves that leave the turn as it was
    Vec3 syncedScale_{1, 1, 1};
    ShapeMap builtMap_;
    // Colliders touching this one as of the last step, kept by the contact bridge.
    PooledVector<Collider2D*> touching_;
    const float* shapeFields_[2] = {nullptr, nullptr};  // the subclass's size or radius, as ShapeParams lists them
    b2Fixture* fixture_ = nullptr;
    bool queued_ = false;        // on the world's list of colliders to sync
    bool builtTrigger_ = false;  // the fixture is a sensor
    bool builtNaN_ = false;      // a built value below is NaN
    Vec2 builtOffset_;
    std::array<float, 2> builtParams_{};
    float builtFriction_ = 0, builtBounciness_ = 0, builtDensity_ = 0;

public:
    bool isTrigger = false;
    float friction = 0.4f;
    float bounciness = 0.f;
    /// Spreads the body's mass (centre, inertia); the mass itself is the Rigidbody2D's.
    float density = 1.f;
    /// Centre of the shape in the object's own axes (mirrored with the object, scaled with it).
    Vec2 offset;
    /// Solid from above only: a body that meets it from below or from the side passes through (a thin
    /// platform the hero jumps up through and then stands on). Circle queries count it only for a circle
    /// whose centre is at or above its top.
    bool oneWay = false;
    /// Slides along walls: its contacts with a surface steeper than 60 degrees (a wall, a block's side) have
    /// no friction, so a body pressed into a wall falls and jumps along it as in the open. Floors, slopes and
    /// tops keep the mixed friction.
    bool slidesOnWalls = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// Switching at run time ends the old contacts; contacts of the other kind begin at the next step.
    void SetTrigger(bool on);
    /// The world box around the shape as it stands now.
    Bounds2D bounds() const;
    /// The Rigidbody2D on this collider's object, or null when the collider has a static body of its own.
    Rigidbody2D* attachedRigidbody() const;
    /// Touching (solid or trigger) any collider whose object is on one of these layers, as of the last step.
    bool IsTouchingLayers(LayerMask mask = LayerMask::All()) const;
    bool IsTouching(const Collider2D* other) const;
    /// The world point lies inside the shape.
    bool OverlapPoint(Vec2 point) const;

    b2Fixture* fixture() const { return fixture_; }
    /// Creation order within the world; contact reports are ordered by it.
    std::uint32_t serial() const { return serial_; }
    int physicsLayer() const { return layer_; }

protected:
    /// The shape in body space for the object's current shape map.
    virtual void BuildShape(const ShapeMap& map, ShapeBuffer& out) const = 0;
    /// The shape fields after offset (size, or radius), to notice edits.
    virtual std::array<float, 2> ShapeParams() const = 0;
    enum BadField : unsigned { kBadOffset = 1, kBadSize = 2, kBadRadius = 4, kBadFriction = 8, kBadBounciness = 16,
                               kBadDensity = 32 };
    /// Logs a bad authored value once per field; the field is quiet until it has been good again.
    void ReportBadField(unsigned which, const char* field, const std::string& problem) const;
    void ClearBadField(unsigned which) const { reportedBad_ &= ~which; }
    /// The subclass's shape fields, as ShapeParams lists them, for the step's field check.
    void WatchShapeFields(const float* first, const float* second = nullptr) {
        shapeFields_[0] = first;
        shapeFields_[1] = second;
    }
    /// The offset, or zero (reported) when it is not a finite point.
    Vec2 CheckedOffset() const;

private:
    friend class PhysicsWorld;
    friend class ContactBridge;
    friend class Rigidbody2D;

    void CreateFixture();
    void DestroyFixture();
    /// Moves the fixture to the right body (the object's Rigidbody2D was added or removed).
    void Reattach();
    /// The trigger, shape or material fields differ from what the fixture was built from.
    bool FieldsEdited() const {
        if (!fixture_) return false;
        // Bit patterns, compared all at once; a NaN built in never equals itself, so it counts as edited.
        if (builtNaN_) return true;
        std::uint32_t d = static_cast<std::uint32_t>(isTrigger != builtTrigger_) | Differ(friction, builtFriction_) |
                          Differ(bounciness, builtBounciness_) | Differ(density, builtDensity_) |
                          Differ(offset.x, builtOffset_.x) | Differ(offset.y, builtOffset_.y);
        if (!shapeFields_[0]) return d || ShapeParams() != builtParams_;
        d |= Differ(*shapeFields_[0], builtParams_[0]);
        if (shapeFields_[1]) d |= Differ(*shapeFields_[1], builtParams_[1]);
        return d != 0;
    }
    // The bits, not the values, so a NaN field still counts as edited (the browser build's library has no
    // std::bit_cast; both compilers have the builtin).
    static std::uint32_t Differ(float a, float b) {
        return __builtin_bit_cast(std::uint32_t, a) ^ __builtin_bit_cast(std::uint32_t, b);
    }
    void NoteBuiltNaN();
    /// Before a step, when the object moved (or a parent) or a field was edited: follows the move (own body),
    /// layer, shape, material and trigger edits.
    void SyncFromTransform();
    void UpdateShape(const BodyPose& pose);
    void UpdateMaterial();
    void RememberBuild(const BodyPose& pose);
    b2Body* OwnStaticBody(const BodyPose& pose);
    /// The first Rigidbody2D on the object that is not being torn down.
    Rigidbody2D* FindRigidbody() const;

};

/// A box of `size` centred on `offset`.
class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1, 1};
    BoxCollider2D() { WatchShapeFields(&size.x, &size.y); }
    AUTHORED(BoxCollider2D, isTrigger, friction, bounciness, density, offset, size, oneWay, slidesOnWalls)

protected:
    void BuildShape(const ShapeMap& map, ShapeBuffer& out) const override;
    std::array<float, 2> ShapeParams() const override { return {size.x, size.y}; }
};

/// A circle of `radius` centred on `offset`; the radius scales with the larger of the object's x and y scales.
class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;
    CircleCollider2D() { WatchShapeFields(&radius); }
    AUTHORED(CircleCollider2D, isTrigger, friction, bounciness, density, offset, radius, oneWay, slidesOnWalls)

protected:
    void BuildShape(const ShapeMap& map, ShapeBuffer& out) const override;
    std::array<float, 2> ShapeParams() const override { return {radius, 0.f}; }
};

}  // namespace fh
