#pragma once
// How Box2D sees a scene object: a rigid pose (position, angle about the screen axis) plus the linear map
// that the fixtures must carry themselves (scale, and the mirroring of a negative x scale or a half turn
// about y, which a rigid body cannot express).
#include "platform/core/math.h"

namespace fh {

class Transform;

/// A 2x2 linear map applied to collider geometry in body space.
struct ShapeMap {
    float m00 = 1, m01 = 0, m10 = 0, m11 = 1;
    bool operator==(const ShapeMap&) const = default;
    Vec2 Apply(Vec2 v) const { return {m00 * v.x + m01 * v.y, m10 * v.x + m11 * v.y}; }
    /// True for a plain diagonal map (scale with or without mirroring): boxes stay boxes.
    bool Diagonal() const { return m01 == 0.f && m10 == 0.f; }
    float ColumnLength(int c) const;
};

struct BodyPose {
    Vec2 position;
    float angle = 0;  // radians, counter-clockwise on screen
    ShapeMap map;
};

/// The pose of an object from its world rotation and scale (exact for turns, mirrors and screen rotations).
BodyPose PoseOf(Vec3 worldPosition, Quat worldRotation, Vec3 worldScale);
BodyPose PoseOf(const Transform& t);

}  // namespace fh
