/*
 * Steps and blends vectors, and converts between quaternions and Euler angles in degrees. Euler
 * and EulerAngles share one axis order, so changing it in one means changing the other.
 */
#include "platform/core/math.h"

namespace fh {

Vec3 Vec3::MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
    Vec3 d = target - current;
    float len = d.Length();
    // The zero test still matters when maxDelta is negative, since d / len would then divide by
    // zero.
    if (len <= maxDelta || len == 0.f) return target;
    return current + d / len * maxDelta;
}

Vec3 Vec3::Lerp(Vec3 a, Vec3 b, float t) {
    t = mathf::Clamp01(t);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
    // Half angles in float: Euler(0, 180, 0) gives w = cos(90 deg in float) = -4.371139e-8, y = 1.
    float hx = xDeg * kDeg2Rad * 0.5f, hy = yDeg * kDeg2Rad * 0.5f, hz = zDeg * kDeg2Rad * 0.5f;
    Quat qx{std::sin(hx), 0, 0, std::cos(hx)};
    Quat qy{0, std::sin(hy), 0, std::cos(hy)};
    Quat qz{0, 0, std::sin(hz), std::cos(hz)};
    if (xDeg == 0.f && zDeg == 0.f) return qy;
    if (xDeg == 0.f && yDeg == 0.f) return qz;
    return qy * qx * qz;
}

namespace {
float Wrap360(float deg) {
    float r = std::fmod(deg, 360.f);
    // fmod keeps the sign of its input: -450 gives -90, which becomes 270.
    if (r < 0.f) r += 360.f;
    return r;
}
}  // namespace

Vec3 Quat::EulerAngles() const {
    // Inverse of the z-x-y order used by Euler().
    float sinX = 2.f * (w * x - y * z);
    // Rounding can push the sine just past 1, where asin returns NaN.
    sinX = mathf::Clamp(sinX, -1.f, 1.f);
    float ex, ey, ez;
    if (std::fabs(sinX) > 0.9999f) {
        // With x at 90 or -90, y and z turn about the same axis, so y takes the whole turn.
        ex = std::copysign(90.f, sinX);
        ey = std::atan2(2.f * (w * y - x * z), 1.f - 2.f * (y * y + z * z)) * kRad2Deg;
        ez = 0.f;
    } else {
        ex = std::asin(sinX) * kRad2Deg;
        ey = std::atan2(2.f * (x * z + w * y), 1.f - 2.f * (x * x + y * y)) * kRad2Deg;
        ez = std::atan2(2.f * (x * y + w * z), 1.f - 2.f * (x * x + z * z)) * kRad2Deg;
    }
    return {Wrap360(ex), Wrap360(ey), Wrap360(ez)};
}

float Quat::ScreenAngle() const {
    Vec3 up = (*this) * Vec3{0, 1, 0};
    return std::atan2(-up.x, up.y) * kRad2Deg;
}

}  // namespace fh
