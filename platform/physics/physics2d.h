#pragma once
#include <limits>
#include <vector>

#include "platform/core/math.h"

namespace fh {

class Collider2D;
class Rigidbody2D;

/// The closest hit of a ray cast; false when nothing was hit.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point;
    /// Surface normal at the hit; against the ray for a ray that starts inside a collider.
    Vec2 normal;
    float distance = 0;
    /// distance / the ray's length.
    float fraction = 0;
    Rigidbody2D* rigidbody() const;
    explicit operator bool() const { return collider != nullptr; }
};

/// World queries against a layer mask. They see the colliders as of the last step (or SyncTransforms), filter
/// by the mask only (the layer collision matrix does not apply) and skip disabled colliders.
class Physics2D {
public:
    /// Triggers count as hits when set (the default).
    static bool queriesHitTriggers;
    /// Rays longer than this are cut to it (an "endless" ray).
    static constexpr float kMaxRayLength = 1e5f;

    /// The closest collider on the ray. A collider that contains the start counts, at distance 0.
    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = std::numeric_limits<float>::infinity(),
                                LayerMask mask = LayerMask::All());
    /// One collider overlapping the circle (the earliest created), or null.
    static Collider2D* OverlapCircle(Vec2 center, float radius, LayerMask mask = LayerMask::All());
    /// Whether some collider overlaps each of two circles of one radius (two foot checks): the answers two
    /// OverlapCircle calls give, from one look at the broad phase.
    static void OverlapCircles(Vec2 a, Vec2 b, float radius, LayerMask mask, bool& hitA, bool& hitB);
    /// Every collider overlapping the circle, in creation order.
    static std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius, LayerMask mask = LayerMask::All());
    /// One collider containing the point (the earliest created), or null.
    static Collider2D* OverlapPoint(Vec2 point, LayerMask mask = LayerMask::All());
    /// Whether any collider of the mask may reach into the box (corners in any order), by the broad phase's
    /// loose boxes: false means no query inside the box can find anything; true means one might.
    static bool MayFindInBox(Vec2 a, Vec2 b, LayerMask mask = LayerMask::All());
};

}  // namespace fh
