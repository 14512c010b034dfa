#include "platform/physics/physics2d.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/physics/box2d_convert.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics_world.h"

namespace fh {

bool Physics2D::queriesHitTriggers = true;

Rigidbody2D* RaycastHit2D::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

namespace {

Collider2D* Accept(const b2Fixture* f, LayerMask mask) {
    auto* c = reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
    if (!c || !Alive(c)) return nullptr;
    if (f->IsSensor() && !Physics2D::queriesHitTriggers) return nullptr;
    // Queries see the object's layer as it is now, and the mask alone decides.
    return mask.Contains(c->gameObject()->layer()) ? c : nullptr;
}

// The broad phase's finds, in a list each thread reuses (a foot check runs every step).
struct Candidates final : b2QueryCallback {
    std::vector<b2Fixture*>& found = Scratch();
    Candidates() { found.clear(); }
    static std::vector<b2Fixture*>& Scratch() {
        thread_local std::vector<b2Fixture*> list;
        return list;
    }
    bool ReportFixture(b2Fixture* f) override {
        found.push_back(f);
        return true;
    }
};

struct ClosestRay final : b2RayCastCallback {
    LayerMask mask;
    Collider2D* best = nullptr;
    b2Vec2 point{0, 0}, normal{0, 0};
    float fraction = 1;
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float frac) override {
        Collider2D* c = Accept(f, mask);
        if (!c) return -1.f;  // look through it
        if (!best || frac < fraction || (frac == fraction && c->serial() < best->serial())) {
            best = c;
            point = p;
            normal = n;
            fraction = frac;
        }
        return frac;  // only closer hits from now on
    }
};

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

b2World* WorldOrNull() {
    PhysicsWorld* w = PhysicsWorld::Get();
    return w ? &w->box2d() : nullptr;
}

// ------------------------------------------------------------------- the few colliders of a mask
// A mask that only a few colliders carry (the hero's layer) is asked about every frame by every enemy, and the
// broad phase would walk through all the enemies around each question to say no. The colliders of such a mask
// are found once by a scan of the scene and kept while the scene's makeup stands (no component joined, no
// object changed layer); a question then looks at their own boxes. Box2D keeps each fixture's box around its
// shape as the shape stands (every step and every move refits it), so a collider whose box, with some room
// for rounding, misses a region cannot be found by a ray or point query inside that region either.

constexpr std::size_t kFewColliders = 16;
constexpr float kBoxRoom = 0.1f;

struct MaskColliders {
    const Engine* engine = nullptr;
    const b2World* world = nullptr;
    std::uint64_t makeup = 0;
    LayerMask mask;
    bool filled = false;
    bool many = false;  // more than kFewColliders: the broad phase answers
    std::vector<Collider2D*> colliders;
};

/// The colliders on the mask's layers, fixture or not; null when there are too many to look at one by one.
const std::vector<Collider2D*>* FewColliders(LayerMask mask, const b2World* world) {
    thread_local std::array<MaskColliders, 4> kept;
    thread_local std::size_t nextSlot = 0;
    const Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    const std::uint64_t makeup = detail::SceneMakeup();
    MaskColliders* slot = nullptr;
    for (MaskColliders& k : kept)
        if (k.filled && k.mask == mask) {
            if (k.engine == engine && k.world == world && k.makeup == makeup) return k.many ? nullptr : &k.colliders;
            slot = &k;
        }
    if (!slot) slot = &kept[nextSlot++ % kept.size()];
    slot->engine = engine;
    slot->world = world;
    slot->makeup = makeup;
    slot->mask = mask;
    slot->filled = true;
    slot->many = false;
    slot->colliders.clear();
    slot->colliders.reserve(kFewColliders);
    for (Component* c : engine->liveComponents()) {
        if (!c || c->destroyed() || !mask.Contains(c->gameObject()->layer())) continue;
        auto* collider = dynamic_cast<Collider2D*>(c);
        if (!collider) continue;
        if (slot->colliders.size() == kFewColliders) {
            slot->many = true;
            slot->colliders.clear();
            return nullptr;
        }
        slot->colliders.push_back(collider);
    }
    return &slot->colliders;
}

bool Overlap(const b2AABB& a, const b2AABB& b) {
    return !(b.lowerBound.x - a.upperBound.x > 0.f || b.lowerBound.y - a.upperBound.y > 0.f ||
             a.lowerBound.x - b.upperBound.x > 0.f || a.lowerBound.y - b.upperBound.y > 0.f);
}

enum class Reach { No, Maybe, Unknown };

/// Whether a collider of the mask can reach into the box, from the mask's few colliders alone; Unknown when
/// the mask has too many of them.
Reach FewMayReach(b2AABB box, LayerMask mask, const b2World* world) {
    const std::vector<Collider2D*>* few = FewColliders(mask, world);
    if (!few) return Reach::Unknown;
    box.lowerBound -= b2Vec2(kBoxRoom, kBoxRoom);
    box.upperBound += b2Vec2(kBoxRoom, kBoxRoom);
    for (Collider2D* c : *few) {
        if (!Alive(c)) continue;
        const b2Fixture* f = c->fixture();
        // A body switched off has no boxes in the broad phase: no query finds it.
        if (!f || !Accept(f, mask) || !f->GetBody()->IsEnabled()) continue;
        const int children = f->GetShape()->GetChildCount();
        for (int i = 0; i < children; ++i)
            if (Overlap(f->GetAABB(i), box)) return Reach::Maybe;
    }
    return Reach::No;
}

b2AABB BoxOf(Vec2 a, Vec2 b) {
    b2AABB box;
    box.lowerBound = {std::min(a.x, b.x), std::min(a.y, b.y)};
    box.upperBound = {std::max(a.x, b.x), std::max(a.y, b.y)};
    return box;
}

b2AABB CircleBox(Vec2 center, float radius) {
    b2AABB box;
    box.lowerBound = {center.x - radius, center.y - radius};
    box.upperBound = {center.x + radius, center.y + radius};
    return box;
}

// Whether the circle (centred on `center`) overlaps the fixture's exact shape. The broad phase hands out
// fattened boxes: each candidate is confirmed here. Boxes are tested without Box2D's collision skin, so a
// circle a hair above the ground does not count as touching it.
bool Touching(const b2Fixture* f, const Collider2D* c, const b2CircleShape& circle, Vec2 center) {
    const b2Shape* shape = f->GetShape();
    if (c->oneWay) {
        // A thin platform holds up only what is on top of it: a foot check inside it (the hero jumping
        // up through) does not find ground there.
        b2AABB top;
        shape->ComputeAABB(&top, f->GetBody()->GetTransform(), 0);
        if (center.y < top.upperBound.y - 0.05f) return false;
    }
    b2PolygonShape bare;
    if (shape->GetType() == b2Shape::e_polygon) {
        bare = *static_cast<const b2PolygonShape*>(shape);
        bare.m_radius = 0.f;
        shape = &bare;
    }
    b2Transform identity;
    identity.SetIdentity();
    return b2TestOverlap(&circle, 0, shape, 0, identity, f->GetBody()->GetTransform());
}

// Whether a query of `box` finds the fixture: one of its broad-phase boxes overlaps it.
bool Near(const b2Fixture* f, const b2AABB& box) {
    for (int i = 0, n = f->GetShape()->GetChildCount(); i < n; ++i)
        if (b2TestOverlap(f->GetAABB(i), box)) return true;
    return false;
}

/// The earliest created collider overlapping the circle; with `all`, every one of them, in creation order.
Collider2D* Overlapping(Vec2 center, float radius, LayerMask mask, std::vector<Collider2D*>* all) {
    if (all) all->clear();
    b2World* world = WorldOrNull();
    if (!world || !Finite(center) || !std::isfinite(radius)) return nullptr;
    radius = std::max(radius, 0.f);
    b2CircleShape circle;
    circle.m_p = ToB2(center);
    circle.m_radius = radius;
    Candidates query;
    world->QueryAABB(&query, CircleBox(center, radius));
    Collider2D* earliest = nullptr;
    for (const b2Fixture* f : query.found) {
        Collider2D* c = Accept(f, mask);
        if (!c) continue;
        // Only the earliest is asked for: one made later cannot be it, whatever its shape.
        if (!all && earliest && c->serial() > earliest->serial()) continue;
        if (!Touching(f, c, circle, center)) continue;
        if (!earliest || c->serial() < earliest->serial()) earliest = c;
        if (all) all->push_back(c);
    }
    if (all)
        std::sort(all->begin(), all->end(),
                  [](const Collider2D* a, const Collider2D* b) { return a->serial() < b->serial(); });
    return earliest;
}

}  // namespace

bool Physics2D::MayFindInBox(Vec2 a, Vec2 b, LayerMask mask) {
    b2World* world = WorldOrNull();
    if (!world || !Finite(a) || !Finite(b)) return false;
    const b2AABB box = BoxOf(a, b);
    if (const Reach few = FewMayReach(box, mask, world); few != Reach::Unknown) return few == Reach::Maybe;
    struct First final : b2QueryCallback {
        LayerMask mask;
        bool found = false;
        bool ReportFixture(b2Fixture* f) override {
            found = Accept(f, mask) != nullptr;
            return !found;  // the first one settles it
        }
    } query;
    query.mask = mask;
    world->QueryAABB(&query, box);
    return query.found;
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, LayerMask mask) {
    b2World* world = WorldOrNull();
    if (!world || !Finite(point)) return nullptr;
    b2AABB box;
    box.lowerBound = box.upperBound = ToB2(point);
    Candidates query;
    world->QueryAABB(&query, box);
    Collider2D* best = nullptr;
    for (const b2Fixture* f : query.found)
        if (Collider2D* c = Accept(f, mask))
            if (f->TestPoint(ToB2(point)) && (!best || c->serial() < best->serial())) best = c;
    return best;
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
    RaycastHit2D hit;
    b2World* world = WorldOrNull();
    const float len = direction.Length();
    if (!world || !Finite(origin) || !(len > 0.f) || !std::isfinite(len) || std::isnan(distance)) return hit;
    const Vec2 dir = direction / len;
    const float reach = std::clamp(distance, 0.f, kMaxRayLength);
    const Vec2 end = origin + dir * reach;
    // Nothing of a rare mask anywhere along the ray: no hit, without asking the broad phase.
    if (FewMayReach(BoxOf(origin, end), mask, world) == Reach::No) return hit;

    // Box2D does not report a shape that contains the start: that one is the closest hit of all.
    if (Collider2D* inside = OverlapPoint(origin, mask)) {
        hit.collider = inside;
        hit.point = origin;
        hit.normal = -dir;
        return hit;
    }
    if (reach <= 0.f) return hit;
    ClosestRay ray;
    ray.mask = mask;
    world->RayCast(&ray, ToB2(origin), ToB2(end));
    if (!ray.best) return hit;
    hit.collider = ray.best;
    hit.point = FromB2(ray.point);
    hit.normal = FromB2(ray.normal);
    hit.fraction = ray.fraction;
    hit.distance = ray.fraction * reach;
    return hit;
}

Collider2D* Physics2D::OverlapCircle(Vec2 center, float radius, LayerMask mask) {
    return Overlapping(center, radius, mask, nullptr);
}

void Physics2D::OverlapCircles(Vec2 a, Vec2 b, float radius, LayerMask mask, bool& hitA, bool& hitB) {
    b2World* world = WorldOrNull();
    if (!world || !Finite(a) || !Finite(b) || !std::isfinite(radius)) {
        hitA = OverlapCircle(a, radius, mask) != nullptr;
        hitB = OverlapCircle(b, radius, mask) != nullptr;
        return;
    }
    radius = std::max(radius, 0.f);
    const b2AABB boxA = CircleBox(a, radius), boxB = CircleBox(b, radius);
    b2AABB both;
    both.Combine(boxA, boxB);
    Candidates query;
    world->QueryAABB(&query, both);
    b2CircleShape circleA, circleB;
    circleA.m_p = ToB2(a);
    circleB.m_p = ToB2(b);
    circleA.m_radius = circleB.m_radius = radius;
    hitA = hitB = false;
    // A fixture the box around both finds counts for a circle only when that circle's own box would have
    // found it, so each answer is the one a query of its own gives.
    for (const b2Fixture* f : query.found) {
        if (hitA && hitB) break;
        const bool nearA = !hitA && Near(f, boxA), nearB = !hitB && Near(f, boxB);
        if (!nearA && !nearB) continue;
        const Collider2D* c = Accept(f, mask);
        if (!c) continue;
        if (nearA && Touching(f, c, circleA, a)) hitA = true;
        if (nearB && Touching(f, c, circleB, b)) hitB = true;
    }
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 center, float radius, LayerMask mask) {
    std::vector<Collider2D*> all;
    Overlapping(center, radius, mask, &all);
    return all;
}

}  // namespace fh
