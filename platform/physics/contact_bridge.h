#pragma once
// Between Box2D and the components: decides which fixtures may touch (32 layers), records every pair that
// begins or stops touching, adds the trigger overlaps Box2D never pairs (kinematic against static or
// kinematic), and after the step delivers begin and end reports to both objects. Nothing here changes the
// Box2D world from inside its callbacks.
#include <cstdint>
#include <deque>
#include <unordered_map>
#include <unordered_set>
#include <vector>
#if __has_include(<memory_resource>)
#include <memory_resource>
#endif

#include <box2d/b2_world_callbacks.h>

#include "platform/core/pool.h"
#include "platform/physics/collision.h"
#include "platform/physics/layer_matrix.h"

class b2World;

namespace fh {

namespace contact_nodes {
#if __has_include(<memory_resource>)
using Pool = std::pmr::unsynchronized_pool_resource;
template <class K, class V> using Map = std::pmr::unordered_map<K, V>;
template <class K> using Set = std::pmr::unordered_set<K>;
#else
// The browser build's standard library has no memory resources: its nodes come from the heap.
struct Pool {};
template <class K, class V> struct Map : std::unordered_map<K, V> {
    explicit Map(Pool*) {}
};
template <class K> struct Set : std::unordered_set<K> {
    explicit Set(Pool*) {}
};
#endif
}  // namespace contact_nodes


class Collider2D;
class Component;
class Rigidbody2D;

class ContactBridge final : public b2ContactFilter, public b2ContactListener {
public:
    explicit ContactBridge(const LayerMatrix& matrix) : matrix_(matrix) {
        // Room for a busy step's reports, so the first crowded step of a level takes none in play.
        reports_.reserve(64);
        spareReports_.reserve(64);
    }

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    /// One-way colliders: a contact that began from below or the side is switched off for every step it lasts.
    /// A collider that slides on walls loses the friction of a contact whose surface is steeper than 60 degrees.
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;

    /// After the step: trigger overlaps of kinematic bodies with static or kinematic colliders.
    void FindKinematicTriggers(const b2World& world, const PooledVector<Rigidbody2D*>& bodies);
    /// The collider's fixture is going away: its overlaps found here end (Box2D ends its own).
    void ForgetCollider(const Collider2D* c);
    /// The collider's component is being destroyed: its memory may go with the scene.
    void ColliderDestroyed(const Collider2D* c);
    /// Sends the reports gathered since the last delivery: every begin, then every end, each ordered by the
    /// creation order of the two colliders.
    void Deliver();
    /// The scene is gone: forget the pairs of destroyed colliders.
    void SceneCleared();

private:
    enum Source : std::uint8_t { kBox2D = 1, kOwnQuery = 2 };
    struct Snapshot {
        Vec2 normal;  // from a towards b
        int count = 0;
        Vec2 points[2];
        float separations[2] = {0, 0};
        Vec2 velocityA, velocityB;
    };
    struct Pair {
        Collider2D* a = nullptr;  // a has the lower serial
        Collider2D* b = nullptr;
        std::uint8_t sources = 0;
        bool trigger = false;
        bool reported = false;
        bool reportedTrigger = false;
        bool dirty = false;
        Snapshot snap;
    };
    struct Report {
        std::uint64_t key;
        Collider2D* a;
        Collider2D* b;
        bool trigger;
        bool begin;
        Snapshot snap;
    };

    static std::uint64_t KeyOf(const Collider2D* x, const Collider2D* y);
    Pair& PairFor(Collider2D* x, Collider2D* y);
    void AddSource(Collider2D* x, Collider2D* y, Source s, bool trigger, const b2Contact* contact);
    void RemoveSource(std::uint64_t key, Source s);
    void MarkDirty(std::uint64_t key, Pair& p);
    /// False when a handler cleared the scene: the rest of the delivery is void.
    bool SendTo(Collider2D* receiver, Collider2D* other, const Report& r, bool receiverIsA);

    const LayerMatrix& matrix_;
    // The pairs' and sets' nodes come from here and return here when a pair ends: a level whose bodies keep
    // meeting and parting allocates nothing for it once it has seen its largest crowd.
    contact_nodes::Pool nodes_;
    contact_nodes::Map<std::uint64_t, Pair> pairs_{&nodes_};
    PooledVector<std::uint64_t> dirty_;  // its room from the pool, found again by the next world
    std::vector<std::uint64_t> ownKeys_;  // sorted pairs currently found by FindKinematicTriggers
    std::vector<std::uint64_t> scratch_;
    std::vector<Report> reports_;
    std::vector<Report> spareReports_;  // the last delivery's list, kept for its room
    bool delivering_ = false;
    contact_nodes::Set<b2Contact*> passing_{&nodes_};  // one-way contacts letting the other body through
    contact_nodes::Set<std::uint32_t> dead_{&nodes_};  // serials of destroyed colliders still in a pair
    std::uint64_t generation_ = 0;            // bumps when the scene is cleared mid-delivery
    std::deque<std::vector<Component*>> manyLists_;  // receivers of objects with many components, kept
    std::size_t manyDepth_ = 0;
};

}  // namespace fh
