#include "platform/physics/pose.h"

#include <cmath>

#include "platform/core/transform.h"

namespace fh {

float ShapeMap::ColumnLength(int c) const {
    return c == 0 ? std::sqrt(m00 * m00 + m10 * m10) : std::sqrt(m01 * m01 + m11 * m11);
}

BodyPose PoseOf(Vec3 worldPosition, Quat q, Vec3 s) {
    BodyPose pose;
    pose.position = {worldPosition.x, worldPosition.y};
    const Vec3 right = q * Vec3{1, 0, 0};
    const Vec3 up = q * Vec3{0, 1, 0};
    // The screen angle is where the up axis points, as Quat::ScreenAngle reads it.
    pose.angle = (up.x == 0.f && up.y == 0.f) ? 0.f : std::atan2(-up.x, up.y);

    constexpr float kTol = 1e-4f;
    const float lenR = right.x * right.x + right.y * right.y;
    const float lenU = up.x * up.x + up.y * up.y;
    const float dot = right.x * up.x + right.y * up.y;
    if (std::fabs(lenR - 1.f) < kTol && std::fabs(lenU - 1.f) < kTol && std::fabs(dot) < kTol) {
        // A screen rotation, possibly composed with a half turn about y (a mirror): the fixture map is
        // exact, so turning an enemy never jitters its collider.
        const float det = right.x * up.y - up.x * right.y;
        pose.map = {det < 0.f ? -s.x : s.x, 0.f, 0.f, s.y};
        return pose;
    }
    // Tilted out of the screen plane: project, then take the body's rotation back out.
    const float c = std::cos(-pose.angle), sn = std::sin(-pose.angle);
    const float a00 = right.x * s.x, a10 = right.y * s.x, a01 = up.x * s.y, a11 = up.y * s.y;
    pose.map = {c * a00 - sn * a10, c * a01 - sn * a11, sn * a00 + c * a10, sn * a01 + c * a11};
    return pose;
}

BodyPose PoseOf(const Transform& t) { return PoseOf(t.position(), t.rotation(), t.lossyScale()); }

}  // namespace fh
