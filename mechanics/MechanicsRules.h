#pragma once
// Small rules every level mechanism shares: how a fault in its authored data is reported, and when two points
// count as one.
//
// Riding a platform: a platform the hero rides carries a trigger tagged "Bridge" (a child zone on its top, or
// the bridge itself). While inside it the hero is a child of that object, so every move of the platform moves
// the hero's transform by the same amount in the same frame. The hero's body is dynamic and keeps its own
// velocity; before each physics step the body is moved to where its transform now is, and the platform's
// collider to where the platform is, so both start the step together and the contact sees no gap, no overlap
// and no relative sliding: the hero does not lag on a sinking bridge, bounce on a rising shuttle or slide off a
// sideways or swinging one. Gravity and the hero's own running still act on the body as on the ground. Platforms
// that stretch or turn get no ride zone: a child would be stretched or tilted with them.
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/math.h"

namespace fh {

/// Writes "Class on 'object': field 'name' problem" to the debug log.
void ReportField(const Component& c, const char* field, const std::string& problem);

/// Reports a lower bound above its upper bound; the mechanism still runs by its rules.
void CheckBounds(const Component& c, const char* loName, float lo, const char* hiName, float hi);

/// Reports an empty object reference; true when the reference is there.
bool CheckReference(const Component& c, const char* field, const GameObject* ref);

/// Two points are the same when their squared distance is below 1e-10.
inline bool SamePoint(Vec3 a, Vec3 b) {
    const Vec3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z < 1e-10f;
}

}  // namespace fh
