#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/physics/layer_matrix.h"

class b2World;

namespace fh {

class Collider2D;
class ContactBridge;
class Rigidbody2D;

/// The Box2D world as an engine service. Each fixed step: code-made transform changes go to the bodies, one
/// Box2D step of 0.02 s runs (8 velocity, 3 position iterations), simulated poses go back to the objects,
/// then the step's contact reports are delivered. Only the bodies and colliders whose transforms changed
/// (each watches its own) or whose authored fields were edited are brought up to date before a step, in
/// the order they joined the world.
class PhysicsWorld : public EngineSystem {
public:
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The current engine's physics world, or null when none was added.
    static PhysicsWorld* Get();

    Vec2 gravity() const;
    void SetGravity(Vec2 g);

    /// Layers that do not collide never touch (solid or trigger); queries ignore this matrix.
    void SetLayerCollision(int a, int b, bool collide);
    bool GetIgnoreLayerCollision(int a, int b) const { return !matrix_.Collide(a, b); }
    bool LayersCollide(int a, int b) const { return matrix_.Collide(a, b); }
    LayerMask GetLayerCollisionMask(int layer) const { return matrix_.Row(layer); }

    void FixedStep() override;
    void SceneCleared() override;

    /// Pushes code-made transform changes to the bodies now; every step does this first.
    void SyncTransforms();
    std::int64_t stepCount() const { return steps_; }

    b2World& box2d() { return *world_; }
    const b2World& box2d() const { return *world_; }
    ContactBridge& contacts() { return *bridge_; }

    // Bookkeeping for the components.
    void Add(Rigidbody2D* rb);
    void Remove(Rigidbody2D* rb);
    void Add(Collider2D* c);
    void Remove(Collider2D* c);
    std::uint32_t NextSerial() { return ++serial_; }
    std::uint32_t NextBodyOrder() { return ++bodyOrder_; }
    /// The body or collider is brought up to date before the next step (its transform changed).
    void MarkChanged(Rigidbody2D* rb);
    void MarkChanged(Collider2D* c);
    /// The body asked for a move in the next step.
    void MoveRequested(Rigidbody2D* rb);
    /// The body's type was applied: it joins or leaves the kinematic ones.
    void TypeApplied(Rigidbody2D* rb, bool kinematic);

private:
    LayerMatrix matrix_;
    std::unique_ptr<ContactBridge> bridge_;  // Box2D's listener, kept out of this header
    std::unique_ptr<b2World> world_;
    // The lists take their room from the pool: the next world (a level played again) finds it.
    PooledVector<Rigidbody2D*> bodies_;
    PooledVector<Collider2D*> colliders_;
    // Waiting for the next sync; each is flagged `queued_` while listed here.
    PooledVector<Rigidbody2D*> changedBodies_;
    PooledVector<Collider2D*> changedColliders_;
    PooledVector<Rigidbody2D*> kinematic_;  // the kinematic ones, in the order they became so
    PooledVector<Rigidbody2D*> moving_;     // asked for a move in the next step (MovePosition)
    std::uint32_t serial_ = 0;
    std::uint32_t bodyOrder_ = 0;
    std::int64_t steps_ = 0;
    bool refilterAll_ = false;
};

}  // namespace fh
