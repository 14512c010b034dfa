/*
 * Keeps one Box2D fixture in step with a game object's collider. Awake finds the physics world,
 * and enabling builds the fixture on the object's rigidbody or, without one, on a static body the
 * collider owns. SyncFromTransform then compares the object and its authored fields with the
 * values remembered from the last build and does the least work that fits: refilter, move,
 * reshape, update the material or rebuild. The box and circle BuildShape methods turn authored
 * fields into shapes and replace unusable values. With no world, no fixture is ever made.
 */
#include "platform/physics/collider2d.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/physics/box2d_convert.h"
#include "platform/physics/contact_bridge.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/physics/shape_buffer.h"

namespace fh {

namespace {

// Box2D welds polygon corners closer than half a linear slop: keep every box side above a slop.
constexpr float kMinHalfExtent = 0.005f;
// Lower limit for a circle's radius after scaling, so a zero radius or scale still gives a circle
// with some size.
constexpr float kMinRadius = 0.001f;

std::string Show(Vec2 v) { return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ")"; }
bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace

// ------------------------------------------------------------------------------------------ lifecycle

void Collider2D::Awake() {
    world_ = PhysicsWorld::Get();
    if (!world_) {
        Debug::Log(std::string(ClassName()) + " on '" + name() +
                   "': no PhysicsWorld system in the engine; the collider takes no part in physics.");
        return;
    }
    serial_ = world_->NextSerial();
    layer_ = gameObject()->layer();
    world_->Add(this);
    // The transform is handed the address of a member, so OnDestroy has to take the watcher off
    // again; watching_ records that there is one to remove.
    watch_.owner = this;
    transform().AddWatcher(&watch_);
    watching_ = true;
}

// Only marks the collider and does no Box2D work here. The world pointer is set, because Awake
// adds the watcher after its null check.
void Collider2D::Watch::TransformChanged() { owner->world_->MarkChanged(owner); }

// The wish is recorded apart from the fixture itself, so Reattach on a disabled collider does not
// bring a fixture back.
void Collider2D::OnEnable() {
    wantsFixture_ = true;
    CreateFixture();
}

void Collider2D::OnDisable() {
    wantsFixture_ = false;
    DestroyFixture();
}

void Collider2D::OnDestroy() {
    wantsFixture_ = false;
    if (!world_) return;
    // The fixture goes before the body: destroying a Box2D body also frees its fixtures, which
    // would leave fixture_ dangling.
    DestroyFixture();
    if (ownBody_) world_->box2d().DestroyBody(ownBody_);
    ownBody_ = nullptr;
    world_->Remove(this);
    if (watching_) transform().RemoveWatcher(&watch_);
    watching_ = false;
    world_->contacts().ColliderDestroyed(this);
}

// Accepts only a rigidbody that already has a body; CreateFixture falls back to EnsureBody when
// this finds none.
Rigidbody2D* Collider2D::FindRigidbody() const {
    for (const auto& c : gameObject()->components())
        if (auto* rb = dynamic_cast<Rigidbody2D*>(c.get()); rb && !c->destroyed() && rb->body_) return rb;
    return nullptr;
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    if (rigidbody_ && Alive(rigidbody_)) return rigidbody_;
    GameObject* obj = gameObject();
    if (!obj) return nullptr;
    // Every contact report asks this of both sides, and the ground is one object with a great many colliders
    // and no body: an object in a scene gains a component only with a change of the scene's makeup, so a
    // search that found no body holds until then.
    const bool inScene = obj->engine() != nullptr;
    const std::uint64_t makeup = detail::SceneMakeup();
    if (inScene && noBodySince_ == makeup) return nullptr;
    Rigidbody2D* rb = obj->GetComponent<Rigidbody2D>();
    // Only an empty search inside a scene is remembered. In other cases kNoMakeup is stored, so
    // the shortcut above does not rest on an outdated result.
    noBodySince_ = inScene && !rb ? makeup : kNoMakeup;
    return rb;
}

// Creates the body on first use and afterwards moves it only when the pose differs, since
// SetTransform makes Box2D update the broad-phase entries of every fixture on the body.
b2Body* Collider2D::OwnStaticBody(const BodyPose& pose) {
    if (!ownBody_) {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = ToB2(pose.position);
        def.angle = pose.angle;
        ownBody_ = world_->box2d().CreateBody(&def);
    } else if (FromB2(ownBody_->GetPosition()) != pose.position || ownBody_->GetAngle() != pose.angle) {
        ownBody_->SetTransform(ToB2(pose.position), pose.angle);
    }
    return ownBody_;
}

void Collider2D::CreateFixture() {
    // Safe to call repeatedly: an existing fixture, a disabled collider or a missing world each
    // make it a no-op.
    if (!world_ || fixture_ || !wantsFixture_) return;
    touching_.reserve(4);  // room for the first few touches, taken now rather than in a later step
    const BodyPose pose = PoseOf(transform());
    b2Body* body = nullptr;
    rigidbody_ = FindRigidbody();
    if (!rigidbody_) {
        for (Rigidbody2D* rb : gameObject()->GetComponents<Rigidbody2D>())
            if ((body = rb->EnsureBody())) { rigidbody_ = rb; break; }
    } else {
        body = rigidbody_->body_;
    }
    if (rigidbody_) {
        // A rigidbody replaces the collider's own static body. Clearing ownBody_ also tells
        // SyncFromTransform that this collider no longer places a body itself.
        if (ownBody_) world_->box2d().DestroyBody(ownBody_);
        ownBody_ = nullptr;
    } else {
        body = OwnStaticBody(pose);
    }

    // The buffer can be local because Box2D clones the shape when it creates the fixture.
    ShapeBuffer shape;
    BuildShape(pose.map, shape);
    b2FixtureDef def;
    def.shape = shape.isCircle ? static_cast<const b2Shape*>(&shape.circle) : &shape.polygon;
    def.isSensor = isTrigger;
    // Gives code that holds only the Box2D fixture a way back to its collider.
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    layer_ = gameObject()->layer();
    fixture_ = body->CreateFixture(&def);
    builtTrigger_ = isTrigger;
    // Has to follow CreateFixture because it writes to fixture_. Friction, bounce and density are
    // left out of the definition, so they go through the same checks as later changes.
    UpdateMaterial();
    RememberBuild(pose);
    syncedPosition_ = transform().position();
    if (rigidbody_) rigidbody_->RefreshMass();
}

void Collider2D::DestroyFixture() {
    if (!fixture_) return;
    world_->contacts().ForgetCollider(this);
    b2Body* body = fixture_->GetBody();
    body->DestroyFixture(fixture_);  // Box2D ends the fixture's touching contacts here
    fixture_ = nullptr;
    // The rigidbody may have lost or replaced its body by now, so its mass is refreshed only if
    // the fixture came off its present body.
    if (rigidbody_ && rigidbody_->body_ == body) rigidbody_->RefreshMass();
    rigidbody_ = nullptr;
}

// The second call searches for a rigidbody afresh, so the new fixture can land on a different body
// from the old one.
void Collider2D::Reattach() {
    DestroyFixture();
    CreateFixture();
}

void Collider2D::SetTrigger(bool on) {
    // Without a fixture only the flag changes, and CreateFixture reads it when it next builds one.
    isTrigger = on;
    // Box2D's SetSensor sends no reports: a new fixture ends the old contacts and begins fresh ones.
    if (fixture_ && fixture_->IsSensor() != on) Reattach();
}

// ------------------------------------------------------------------------------------ following the object

void Collider2D::RememberBuild(const BodyPose& pose) {
    builtMap_ = pose.map;
    // Remembers the authored offset, not the corrected one, so an infinite offset that was
    // replaced by (0, 0) does not look like a change on every sync.
    builtOffset_ = offset;
    builtParams_ = ShapeParams();
    NoteBuiltNaN();
    syncedRotation_ = transform().rotation();
    syncedScale_ = transform().lossyScale();
}

void Collider2D::NoteBuiltNaN() {
    // NaN is unequal even to itself, so a remembered NaN makes the field differ from its built
    // value at every comparison. The flag records that such a value is present.
    builtNaN_ = std::isnan(builtFriction_) || std::isnan(builtBounciness_) || std::isnan(builtDensity_) ||
                std::isnan(builtOffset_.x) || std::isnan(builtOffset_.y) || std::isnan(builtParams_[0]) ||
                std::isnan(builtParams_[1]);
}

void Collider2D::SyncFromTransform() {
    if (!fixture_) return;
    // A rebuild reads layer, pose, shape and material anew, so nothing below is needed after it.
    if (isTrigger != fixture_->IsSensor()) {
        Reattach();
        return;
    }
    const int layer = gameObject()->layer();
    if (layer != layer_) {
        layer_ = layer;
        fixture_->Refilter();  // the contact filter reads layer_ at the next step
    }
    const Transform& t = transform();
    const Quat q = t.rotation();
    const Vec3 s = t.lossyScale();
    // A cheap first test on the inputs. UpdateShape then compares the resulting map, so a rotation
    // that alters only the pose's angle leaves the shape alone.
    const bool reshaped = !(q == syncedRotation_) || !(s == syncedScale_) || !(offset == builtOffset_) ||
                          ShapeParams() != builtParams_;
    // Only a collider with its own static body is moved here; on a rigidbody, a change of position
    // alone does nothing in this method.
    if (ownBody_) {
        const Vec3 p = t.position();
        if (!(p == syncedPosition_) || reshaped) {
            const BodyPose pose = poseMemo_.Of(p, q, s);
            OwnStaticBody(pose);  // a body-less collider follows its object (and its parents) when code moves it
            syncedPosition_ = p;
            if (reshaped) UpdateShape(pose);
        }
    } else if (reshaped) {
        UpdateShape(poseMemo_.Of(t.position(), q, s));
    }
    if (friction != builtFriction_ || bounciness != builtBounciness_ || density != builtDensity_) UpdateMaterial();
}

void Collider2D::UpdateShape(const BodyPose& pose) {
    if (!(pose.map == builtMap_) || !(offset == builtOffset_) || ShapeParams() != builtParams_) {
        // Reshape in place: a turning or stretching object keeps its contacts instead of ending and
        // beginning them again.
        ShapeBuffer shape;
        BuildShape(pose.map, shape);
        // This is the fixture's own copy of the shape, so assigning to it changes the live
        // fixture. The type checks keep a circle from being written over a polygon.
        b2Shape* current = fixture_->GetShape();
        if (shape.isCircle && current->GetType() == b2Shape::e_circle) {
            *static_cast<b2CircleShape*>(current) = shape.circle;
        } else if (!shape.isCircle && current->GetType() == b2Shape::e_polygon) {
            *static_cast<b2PolygonShape*>(current) = shape.polygon;
        }
        b2Body* body = fixture_->GetBody();
        body->SetTransform(body->GetPosition(), body->GetAngle());  // refits the broad-phase boxes
        // Mass follows from area and density, so a new shape changes it.
        if (rigidbody_) rigidbody_->RefreshMass();
    }
    // Runs even when the map came out the same, so the new rotation and scale are remembered and
    // the next sync can skip this work.
    RememberBuild(pose);
}

void Collider2D::UpdateMaterial() {
    float f = friction, b = bounciness, d = density;
    // Written as !(f >= 0) so that NaN fails too, since every ordered comparison with NaN is
    // false; isfinite then catches infinity. Zero is allowed.
    if (!(f >= 0.f) || !std::isfinite(f)) {
        ReportBadField(kBadFriction, "friction", "is " + std::to_string(friction) + "; it must be 0 or more. Using 0.");
        f = 0.f;
    } else {
        ClearBadField(kBadFriction);
    }
    if (!(b >= 0.f) || !std::isfinite(b)) {
        ReportBadField(kBadBounciness, "bounciness",
                       "is " + std::to_string(bounciness) + "; it must be 0 or more. Using 0.");
        b = 0.f;
    } else {
        ClearBadField(kBadBounciness);
    }
    if (!(d >= 0.f) || !std::isfinite(d)) {
        ReportBadField(kBadDensity, "density", "is " + std::to_string(density) + "; it must be 0 or more. Using 1.");
        d = 1.f;
    } else {
        ClearBadField(kBadDensity);
    }
    // Compared before SetDensity overwrites the old value. Box2D does not recompute a body's mass
    // when a density changes, hence the RefreshMass at the end.
    const bool densityChanged = fixture_->GetDensity() != d;
    fixture_->SetFriction(f);
    fixture_->SetRestitution(b);
    fixture_->SetDensity(d);
    // Contacts mix their friction and bounce when they are made: refresh the ones already there.
    for (b2ContactEdge* e = fixture_->GetBody()->GetContactList(); e; e = e->next) {
        b2Contact* c = e->contact;
        // The list belongs to the body, which may carry several colliders' fixtures, so contacts
        // of the others are passed over.
        if (c->GetFixtureA() == fixture_ || c->GetFixtureB() == fixture_) {
            c->ResetFriction();
            c->ResetRestitution();
        }
    }
    // The authored values are remembered, not the corrected ones: a friction of -1 runs as 0 but
    // is not applied again on every sync.
    builtFriction_ = friction;
    builtBounciness_ = bounciness;
    builtDensity_ = density;
    NoteBuiltNaN();
    if (densityChanged && rigidbody_) rigidbody_->RefreshMass();
}

// ------------------------------------------------------------------------------------------------ queries

Bounds2D Collider2D::bounds() const {
    // Built from the transform as it is now, not from the fixture, so it also answers for a
    // disabled collider or one moved since the last sync.
    const BodyPose pose = PoseOf(transform());
    ShapeBuffer shape;
    BuildShape(pose.map, shape);
    const b2Transform xf(ToB2(pose.position), b2Rot(pose.angle));
    if (shape.isCircle) {
        const b2Vec2 c = b2Mul(xf, shape.circle.m_p);
        const float r = shape.circle.m_radius;
        return {{c.x - r, c.y - r}, {c.x + r, c.y + r}};
    }
    // Covers the corners only, without the thin skin Box2D adds around polygons. The body's angle
    // is applied first, so a turned box gets a larger upright rectangle.
    b2Vec2 lo = b2Mul(xf, shape.polygon.m_vertices[0]), hi = lo;
    for (int i = 1; i < shape.polygon.m_count; ++i) {
        const b2Vec2 v = b2Mul(xf, shape.polygon.m_vertices[i]);
        lo = b2Min(lo, v);
        hi = b2Max(hi, v);
    }
    return {{lo.x, lo.y}, {hi.x, hi.y}};
}

// Each entry is dereferenced, so a collider has to leave touching_ before it is destroyed.
bool Collider2D::IsTouchingLayers(LayerMask mask) const {
    for (const Collider2D* c : touching_)
        if (mask.Contains(c->gameObject()->layer())) return true;
    return false;
}

bool Collider2D::IsTouching(const Collider2D* other) const {
    return std::find(touching_.begin(), touching_.end(), other) != touching_.end();
}

// Tests the fixture where it last stood: false without a fixture, and a move not yet synced is not
// seen, unlike in bounds().
bool Collider2D::OverlapPoint(Vec2 point) const { return fixture_ && fixture_->TestPoint(ToB2(point)); }

// ---------------------------------------------------------------------------------------- bad authored data

void Collider2D::ReportBadField(unsigned which, const char* field, const std::string& problem) const {
    // Each kind of bad field has its own bit, so repeated rebuilds log a problem once until that
    // bit is cleared.
    if (reportedBad_ & which) return;
    reportedBad_ |= which;
    Debug::Log(std::string(ClassName()) + " on '" + name() + "': field '" + field + "' " + problem);
}

Vec2 Collider2D::CheckedOffset() const {
    if (Finite(offset)) {
        ClearBadField(kBadOffset);
        return offset;
    }
    ReportBadField(kBadOffset, "offset", "is not a finite point. Using (0, 0).");
    return {};
}

// ------------------------------------------------------------------------------------------------- shapes

void BoxCollider2D::BuildShape(const ShapeMap& map, ShapeBuffer& out) const {
    Vec2 sz = size;
    if (!(sz.x > 0.f) || !(sz.y > 0.f) || !Finite(sz)) {
        ReportBadField(kBadSize, "size", "is " + Show(size) + "; both sides must be above 0. Using the smallest box.");
        // A side that is NaN or infinite becomes 0 and is lifted by the limit below: size (NaN, 2)
        // under an identity map gives half sides of 0.005 and 1.
        sz = {std::isfinite(sz.x) ? std::fabs(sz.x) : 0.f, std::isfinite(sz.y) ? std::fabs(sz.y) : 0.f};
    } else {
        ClearBadField(kBadSize);
    }
    const Vec2 off = CheckedOffset();
    out.isCircle = false;
    const b2Vec2 center = ToB2(map.Apply(off));
    if (map.Diagonal()) {
        // The absolute values let a mirrored object keep positive sides: size (2, 1) with m00 = -3
        // and m11 = 1 gives half sides 3 and 0.5. The angle is 0 because the body carries the
        // rotation.
        out.polygon.SetAsBox(std::max(std::fabs(map.m00) * sz.x * 0.5f, kMinHalfExtent),
                             std::max(std::fabs(map.m11) * sz.y * 0.5f, kMinHalfExtent), center, 0.f);
        return;
    }
    // A map that is not diagonal (an object tilted out of the screen plane): a general quadrilateral.
    const b2Vec2 ex = ToB2(map.Apply({sz.x * 0.5f, 0.f})), ey = ToB2(map.Apply({0.f, sz.y * 0.5f}));
    const float lx = ex.Length(), ly = ey.Length();
    // A quadrilateral with tiny or nearly parallel sides has too little area for a Box2D polygon,
    // so a plain box stands in. With ex and ey both (1, 0) the cross product is 0, below the limit
    // of 0.0001.
    if (lx < 2 * kMinHalfExtent || ly < 2 * kMinHalfExtent || std::fabs(b2Cross(ex, ey)) < 4 * kMinHalfExtent * kMinHalfExtent) {
        out.polygon.SetAsBox(std::max(lx, kMinHalfExtent), std::max(ly, kMinHalfExtent), center, 0.f);
        return;
    }
    // A mirrored map reverses the winding of these corners, which does no harm because Set
    // computes the convex hull itself.
    const b2Vec2 pts[4] = {center - ex - ey, center + ex - ey, center + ex + ey, center - ex + ey};
    out.polygon.Set(pts, 4);
}

void CircleCollider2D::BuildShape(const ShapeMap& map, ShapeBuffer& out) const {
    float r = radius;
    if (!(r > 0.f) || !std::isfinite(r)) {
        ReportBadField(kBadRadius, "radius", "is " + std::to_string(radius) + "; it must be above 0. Using the smallest circle.");
        r = std::isfinite(r) ? std::fabs(r) : 0.f;
    } else {
        ClearBadField(kBadRadius);
    }
    out.isCircle = true;
    out.circle.m_p = ToB2(map.Apply(CheckedOffset()));
    // A Box2D circle cannot become an ellipse, so the larger stretch wins: radius 0.5 with column
    // lengths 2 and 3 gives 1.5.
    out.circle.m_radius = std::max(r * std::max(map.ColumnLength(0), map.ColumnLength(1)), kMinRadius);
}

}  // namespace fh
