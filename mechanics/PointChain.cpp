/*
 * Moves an owner along its points by interpolating on game time. Begin checks the list and sets up
 * the leg to point 0; Step needs that, and does nothing while usable is false. Step places the
 * owner and, once it stands on the leg's end, picks the next point.
 */
#include "mechanics/PointChain.h"

#include <cmath>
#include <string>

#include "mechanics/MechanicsRules.h"
#include "platform/core/object.h"
#include "platform/core/time.h"

namespace fh {

void PointChain::Begin(const Component& owner, const std::vector<GameObject*>& points, float duration) {
    usable = !points.empty();
    if (points.empty()) ReportField(owner, "listPoint", "is empty; the piece stays where it is.");
    else if (points.size() == 1) ReportField(owner, "listPoint", "holds one point; the piece stops there.");
    for (std::size_t i = 0; i < points.size(); ++i)
        if (!points[i]) {
            ReportField(owner, "listPoint", "entry " + std::to_string(i) + " is empty; the piece stays where it is.");
            usable = false;
        }
    // Written as a negation so that NaN, which fails every comparison, is reported too.
    if (!(duration > 0.f) || !std::isfinite(duration))
        ReportField(owner, "duration", "is " + std::to_string(duration) + "; it must be above 0. Each leg is a jump.");
    startPoint = owner.transform().position();
    indexPoint = 0;
    if (usable) endPoint = points[0]->transform().position();
    startTime = Time::time();
}

void PointChain::Step(const Component& owner, const std::vector<GameObject*>& points, float duration) {
    if (!usable) return;
    Transform& t = owner.transform();
    float f = (duration > 0.f && std::isfinite(duration)) ? (Time::time() - startTime) / duration : 1.f;
    t.SetPosition(Vec3::Lerp(startPoint, endPoint, mathf::Clamp01(f)));
    if (!SamePoint(t.position(), endPoint)) return;
    const int count = static_cast<int>(points.size());
    if (count < 2) return;  // a single point is the end of the road
    if (indexPoint == 0) direction = 1;
    if (indexPoint + 1 == count) direction = -1;
    // The new leg counts from now, so time overrun on the last leg is dropped, not carried over.
    startTime = Time::time();
    startPoint = endPoint;
    // With three points the index runs 0, 1, 2, 1, 0: the turns above keep it inside the list.
    indexPoint += direction;
    // Read once per leg: a point that moves meanwhile is not followed.
    endPoint = points[indexPoint]->transform().position();
}

}  // namespace fh
