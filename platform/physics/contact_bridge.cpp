#include "platform/physics/contact_bridge.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include <box2d/b2_body.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include "platform/core/object.h"
#include "platform/physics/box2d_convert.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"

namespace fh {

namespace {

Collider2D* ColliderOf(const b2Fixture* f) { return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer); }

struct Candidates final : b2QueryCallback {
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* f) override {
        found.push_back(f);
        return true;
    }
};

struct Found {
    std::uint64_t key;
    Collider2D* a;
    Collider2D* b;
};

b2AABB ShapeBox(const b2Fixture* f) {
    b2AABB box;
    f->GetShape()->ComputeAABB(&box, f->GetBody()->GetTransform(), 0);
    return box;
}

/// A one-way collider meeting a body that is not coming down onto its top: the body goes through.
bool PassesThrough(const b2Fixture* fa, const b2Fixture* fb) {
    const Collider2D* a = ColliderOf(fa);
    const Collider2D* b = ColliderOf(fb);
    if (a->oneWay == b->oneWay) return false;
    const b2Fixture* platform = a->oneWay ? fa : fb;
    const b2Fixture* other = a->oneWay ? fb : fa;
    if (other->GetBody()->GetType() != b2_dynamicBody) return false;
    // Within a tenth of a unit of the top counts as above: a landing body is stopped at the surface by Box2D's
    // continuous collision, or is at most one step's fall into it.
    constexpr float kAboveTolerance = 0.1f;
    const float top = ShapeBox(platform).upperBound.y;
    const float bottom = ShapeBox(other).lowerBound.y;
    const float rising = other->GetBody()->GetLinearVelocity().y - platform->GetBody()->GetLinearVelocity().y;
    return bottom < top - kAboveTolerance || rising > 0.01f;
}

Vec2 VelocityOf(const Collider2D* c) {
    if (!Alive(c)) return {};
    const Rigidbody2D* rb = c->attachedRigidbody();
    return rb ? rb->velocity() : Vec2{};
}

}  // namespace

std::uint64_t ContactBridge::KeyOf(const Collider2D* x, const Collider2D* y) {
    std::uint32_t lo = x->serial(), hi = y->serial();
    if (lo > hi) std::swap(lo, hi);
    return (static_cast<std::uint64_t>(lo) << 32) | hi;
}

bool ContactBridge::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
    const Collider2D* a = ColliderOf(fa);
    const Collider2D* b = ColliderOf(fb);
    return a && b && matrix_.Collide(a->layer_, b->layer_);
}

ContactBridge::Pair& ContactBridge::PairFor(Collider2D* x, Collider2D* y) {
    auto [it, fresh] = pairs_.try_emplace(KeyOf(x, y));
    if (fresh) {
        it->second.a = x->serial() < y->serial() ? x : y;
        it->second.b = x->serial() < y->serial() ? y : x;
    }
    return it->second;
}

void ContactBridge::MarkDirty(std::uint64_t key, Pair& p) {
    if (p.dirty) return;
    p.dirty = true;
    dirty_.push_back(key);
}

void ContactBridge::AddSource(Collider2D* x, Collider2D* y, Source s, bool trigger, const b2Contact* contact) {
    Pair& p = PairFor(x, y);
    const bool was = p.sources != 0;
    p.sources |= s;
    p.trigger = trigger;
    if (contact) {
        Snapshot& snap = p.snap;
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        const bool flipped = ColliderOf(contact->GetFixtureA()) != p.a;  // Box2D's normal points from A to B
        snap.normal = flipped ? -FromB2(wm.normal) : FromB2(wm.normal);
        snap.count = std::min(contact->GetManifold()->pointCount, 2);
        for (int i = 0; i < snap.count; ++i) {
            snap.points[i] = FromB2(wm.points[i]);
            snap.separations[i] = wm.separations[i];
        }
        const b2Vec2 va = contact->GetFixtureA()->GetBody()->GetLinearVelocity();
        const b2Vec2 vb = contact->GetFixtureB()->GetBody()->GetLinearVelocity();
        snap.velocityA = FromB2(flipped ? vb : va);
        snap.velocityB = FromB2(flipped ? va : vb);
    }
    if (!was) {
        p.a->touching_.push_back(p.b);
        p.b->touching_.push_back(p.a);
    }
    MarkDirty(KeyOf(x, y), p);
}

void ContactBridge::RemoveSource(std::uint64_t key, Source s) {
    auto it = pairs_.find(key);
    if (it == pairs_.end()) return;
    Pair& p = it->second;
    if (!(p.sources & s)) return;
    p.sources &= static_cast<std::uint8_t>(~s);
    if (p.sources == 0) {
        std::erase(p.a->touching_, p.b);
        std::erase(p.b->touching_, p.a);
    }
    MarkDirty(key, p);
}

void ContactBridge::BeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    if (!a || !b) return;
    const bool trigger = fa->IsSensor() || fb->IsSensor();
    if (!trigger && PassesThrough(fa, fb)) {
        // Neither solid nor reported: the pair touches only once the other body comes down on the top.
        passing_.insert(contact);
        return;
    }
    AddSource(a, b, kBox2D, trigger, trigger ? nullptr : contact);
}

void ContactBridge::PreSolve(b2Contact* contact, const b2Manifold*) {
    if (passing_.count(contact)) {
        contact->SetEnabled(false);
        return;
    }
    const Collider2D* a = ColliderOf(contact->GetFixtureA());
    const Collider2D* b = ColliderOf(contact->GetFixtureB());
    if (!a || !b || !(a->slidesOnWalls || b->slidesOnWalls)) return;
    // Decided again every step: a contact turns from a wall into a floor as a body rounds a corner.
    constexpr float kWallNormalY = 0.5f;  // the normal within 30 degrees of level: a surface steeper than 60
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    if (contact->GetManifold()->pointCount > 0 && std::fabs(wm.normal.y) < kWallNormalY) contact->SetFriction(0.f);
    else contact->ResetFriction();
}

void ContactBridge::EndContact(b2Contact* contact) {
    if (passing_.erase(contact)) return;
    Collider2D* a = ColliderOf(contact->GetFixtureA());
    Collider2D* b = ColliderOf(contact->GetFixtureB());
    if (a && b) RemoveSource(KeyOf(a, b), kBox2D);
}

void ContactBridge::FindKinematicTriggers(const b2World& world, const PooledVector<Rigidbody2D*>& bodies) {
    // Box2D never pairs a kinematic body with a static or kinematic one, yet a kinematic bullet must meet a
    // body-less enemy's trigger: look those overlaps up here, after the step.
    std::vector<Found> found;
    Candidates query;
    for (const Rigidbody2D* rb : bodies) {
        const b2Body* body = rb->body();
        if (!body || !body->IsEnabled() || body->GetType() != b2_kinematicBody) continue;
        for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            Collider2D* a = ColliderOf(f);
            if (!a) continue;
            query.found.clear();
            world.QueryAABB(&query, f->GetAABB(0));
            for (const b2Fixture* g : query.found) {
                const b2Body* other = g->GetBody();
                if (other == body || other->GetType() == b2_dynamicBody) continue;  // Box2D's own pairs
                if (!f->IsSensor() && !g->IsSensor()) continue;                    // a solid pair needs a dynamic side
                Collider2D* b = ColliderOf(g);
                if (!b || !matrix_.Collide(a->layer_, b->layer_)) continue;
                if (!b2TestOverlap(f->GetShape(), 0, g->GetShape(), 0, body->GetTransform(), other->GetTransform()))
                    continue;
                found.push_back({KeyOf(a, b), a, b});
            }
        }
    }
    std::sort(found.begin(), found.end(), [](const Found& x, const Found& y) { return x.key < y.key; });
    found.erase(std::unique(found.begin(), found.end(), [](const Found& x, const Found& y) { return x.key == y.key; }),
                found.end());

    // Diff against the overlaps of the previous step.
    scratch_.clear();
    std::size_t i = 0, j = 0;
    while (i < ownKeys_.size() || j < found.size()) {
        if (j == found.size() || (i < ownKeys_.size() && ownKeys_[i] < found[j].key)) {
            RemoveSource(ownKeys_[i++], kOwnQuery);
        } else if (i == ownKeys_.size() || found[j].key < ownKeys_[i]) {
            AddSource(found[j].a, found[j].b, kOwnQuery, true, nullptr);
            scratch_.push_back(found[j++].key);
        } else {
            scratch_.push_back(found[j++].key);
            ++i;
        }
    }
    ownKeys_.swap(scratch_);
}

void ContactBridge::ForgetCollider(const Collider2D* c) {
    const std::uint32_t s = c->serial();
    for (std::size_t i = 0; i < ownKeys_.size();) {
        const std::uint64_t key = ownKeys_[i];
        if ((key >> 32) == s || (key & 0xffffffffu) == s) {
            RemoveSource(key, kOwnQuery);
            ownKeys_.erase(ownKeys_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

void ContactBridge::ColliderDestroyed(const Collider2D* c) { dead_.insert(c->serial()); }

void ContactBridge::Deliver() {
    reports_.clear();
    PooledVector<std::uint64_t> dirty;
    dirty.swap(dirty_);
    // The list goes back empty for the next step to fill, so a steady stream of contacts allocates nothing.
    struct GiveBack {
        PooledVector<std::uint64_t>& list;
        PooledVector<std::uint64_t>& home;
        ~GiveBack() {
            list.clear();
            if (home.empty()) home.swap(list);
        }
    } giveBack{dirty, dirty_};
    for (std::uint64_t key : dirty) {
        auto it = pairs_.find(key);
        if (it == pairs_.end()) continue;
        Pair& p = it->second;
        p.dirty = false;
        const bool present = p.sources != 0;
        // A pair that stopped and started again between two deliveries, as the same kind, reports nothing.
        const bool kindChanged = p.reported && present && p.reportedTrigger != p.trigger;
        if (p.reported && (!present || kindChanged)) {
            Snapshot end;
            end.velocityA = VelocityOf(p.a);
            end.velocityB = VelocityOf(p.b);
            reports_.push_back({key, p.a, p.b, p.reportedTrigger, false, end});
        }
        if (present && (!p.reported || kindChanged)) reports_.push_back({key, p.a, p.b, p.trigger, true, p.snap});
        p.reported = present;
        p.reportedTrigger = p.trigger;
        if (!present) pairs_.erase(it);
    }
    // Every pair left names two colliders with fixtures, so none of them is dead.
    dead_.clear();
    std::sort(reports_.begin(), reports_.end(), [](const Report& x, const Report& y) {
        if (x.begin != y.begin) return x.begin;
        return x.key < y.key;
    });
    // Handlers may add reports of their own (a destroyed object, a switched trigger): those wait for the next
    // delivery, so this list is the step's alone.
    std::vector<Report> reports;
    const bool outer = !delivering_;  // a delivery inside a handler's keeps to lists of its own
    if (outer) reports.swap(spareReports_);
    reports.clear();
    reports.swap(reports_);
    struct Done {
        ContactBridge& bridge;
        std::vector<Report>& reports;
        bool outer;
        ~Done() {
            if (!outer) return;
            reports.clear();
            bridge.spareReports_.swap(reports);
            bridge.delivering_ = false;
        }
    } done{*this, reports, outer};
    delivering_ = true;
    const std::uint64_t generation = generation_;
    for (const Report& r : reports) {
        if (!SendTo(r.a, r.b, r, true) || generation != generation_) return;
        if (!SendTo(r.b, r.a, r, false) || generation != generation_) return;
    }
}

bool ContactBridge::SendTo(Collider2D* receiver, Collider2D* other, const Report& r, bool receiverIsA) {
    // A destroyed or inactive object hears nothing; its partner still hears the end. An object that only
    // lost the collider still hears it.
    GameObject* obj = receiver->gameObject();
    if (!obj || obj->destroyed() || !obj->activeInHierarchy()) return true;
    Collision2D col;
    if (!r.trigger) {
        col.collider = other;
        col.gameObject = other->gameObject();
        col.rigidbody = Alive(other) ? other->attachedRigidbody() : nullptr;
        col.ownCollider = receiver;
        col.ownRigidbody = receiver->attachedRigidbody();
        const Vec2 own = receiverIsA ? r.snap.velocityA : r.snap.velocityB;
        const Vec2 theirs = receiverIsA ? r.snap.velocityB : r.snap.velocityA;
        col.relativeVelocity = theirs - own;
        col.contactCount = r.begin ? r.snap.count : 0;
        for (int i = 0; i < col.contactCount; ++i)
            col.contacts[i] = {r.snap.points[i], receiverIsA ? -r.snap.normal : r.snap.normal, r.snap.separations[i]};
    }
    // Handlers may add components to this object: walk a copy.
    const auto& components = obj->components();
    Component* few[16];
    Component** targets = few;
    // A bigger object borrows a kept list, one for each delivery in progress (a handler's may start another).
    struct Borrowed {
        ContactBridge& bridge;
        bool used = false;
        ~Borrowed() {
            if (used) --bridge.manyDepth_;
        }
    } borrowed{*this};
    if (components.size() > std::size(few)) {
        if (manyDepth_ == manyLists_.size()) manyLists_.emplace_back();
        std::vector<Component*>& many = manyLists_[manyDepth_++];
        borrowed.used = true;
        many.resize(components.size());
        targets = many.data();
    }
    const std::size_t count = components.size();
    for (std::size_t i = 0; i < count; ++i) targets[i] = components[i].get();
    const std::uint64_t generation = generation_;
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = targets[i];
        if (!c->isActiveAndEnabled()) continue;
        if (r.trigger) {
            if (r.begin) c->OnTriggerEnter2D(other);
            else c->OnTriggerExit2D(other);
        } else {
            if (r.begin) c->OnCollisionEnter2D(col);
            else c->OnCollisionExit2D(col);
        }
        if (generation != generation_) return false;
    }
    return true;
}

void ContactBridge::SceneCleared() {
    ++generation_;
    // Destroyed colliders' memory has just gone with the scene: drop every pair that still names one.
    std::erase_if(pairs_, [this](const auto& kv) {
        return dead_.count(static_cast<std::uint32_t>(kv.first >> 32)) ||
               dead_.count(static_cast<std::uint32_t>(kv.first & 0xffffffffu));
    });
    dead_.clear();
    std::erase_if(dirty_, [this](std::uint64_t key) { return !pairs_.count(key); });
}

}  // namespace fh
