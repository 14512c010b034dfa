/*
 * Carries a platform to and fro between two points recorded at start. Each physics step adds incre
 * to the progress, places the platform on a line bent by a sine, and picks the next pace from the
 * distances to both ends. On arrival the ends trade places and progress restarts.
 */
#include "mechanics/BridgeControl.h"

#include <cmath>
#include <numbers>

#include "mechanics/MechanicsRules.h"
#include "platform/core/object.h"

namespace fh {

namespace {

struct InchRow {
    float below;
    float incre;
};
// Slow near the ends, quick in the middle of the swing.
constexpr InchRow kInches[] = {{0.25f, 0.003f}, {0.5f, 0.0045f}, {0.75f, 0.006f}, {1.0f, 0.007f},
                               {1.25f, 0.008f}, {1.5f, 0.009f},  {1.75f, 0.010f}, {2.0f, 0.011f},
                               {2.25f, 0.012f}, {2.5f, 0.013f}};
constexpr float kInchElsewhere = 0.014f;

}  // namespace

float BridgeControl::InchFor(float dToEnd, float dToStart) {
    // The first matching row wins, so the table must stay in ascending order: distances 0.6 and 3
    // pass the first two rows and take 0.006 from the third.
    for (const InchRow& row : kInches)
        if (dToEnd < row.below || dToStart < row.below) return row.incre;
    return kInchElsewhere;
}

void BridgeControl::Start() {
    const bool haveStart = CheckReference(*this, "startPos", startPos);
    const bool haveEnd = CheckReference(*this, "endPos", endPos);
    ready = haveStart && haveEnd;
    if (!ready) return;
    startPoint = startPos->transform().position();
    endPoint = endPos->transform().position();
    if (incre == 0.f) incre = 0.015f;
}

void BridgeControl::FixedUpdate() {
    if (!ready) return;
    increment += incre;
    // Progress may overshoot 1; clamping makes the platform land on the end point.
    const float t = mathf::Clamp01(increment);
    currentPoint = Vec3::Lerp(startPoint, endPoint, t);
    currentPoint.y += height * std::sin(std::numbers::pi_v<float> * t);
    Transform& tr = transform();
    tr.SetPosition(currentPoint);
    const Vec3 at = tr.position();
    if (SamePoint(at, endPoint)) {
        increment = 0;
        endPoint = startPoint;
        startPoint = at;
    }
    incre = InchFor(std::fabs(at.x - endPoint.x), std::fabs(at.x - startPoint.x));
}

}  // namespace fh
