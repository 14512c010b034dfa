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

/// PoseOf, remembering the angle and map of the last rotation and scale it saw: an object that walks or is
/// carried keeps both, and only its position is new. Inputs are matched bit for bit, so the answer is always
/// the one PoseOf gives.
class PoseMemo {
public:
    BodyPose Of(Vec3 worldPosition, Quat worldRotation, Vec3 worldScale) {
        if (!known_ || !Same(worldRotation, rotation_) || !Same(worldScale, scale_)) {
            pose_ = PoseOf(worldPosition, worldRotation, worldScale);
            rotation_ = worldRotation;
            scale_ = worldScale;
            known_ = true;
            return pose_;
        }
        pose_.position = {worldPosition.x, worldPosition.y};
        return pose_;
    }

private:
    template <class T> static bool Same(const T& a, const T& b) { return __builtin_memcmp(&a, &b, sizeof(T)) == 0; }
    BodyPose pose_;
    Quat rotation_;
    Vec3 scale_;
    bool known_ = false;
};

}  // namespace fh
