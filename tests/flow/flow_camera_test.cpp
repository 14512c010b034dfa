/*
 * Checks the camera that follows the hero: its damping formula by itself, then its bounds, fall
 * lead, shake and idle zoom in a built level. Ready builds the level and sets the bounds before
 * the first frame, because that frame adjusts them. HoldHeroAt makes the hero kinematic and lets
 * frames pass, so the camera is the only thing still moving when it is measured. Frames last 1/64
 * s while the follow advances in physics steps of 0.02 s, so the two counts differ unless a test
 * sets the frame time itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/flow/flow_fixture.h"

namespace fh::test {
namespace {

// Reference values worked out by hand in double precision from the critically damped formula
// (step 0.02 s), one row per step: position, velocity.
struct DampCase {
    const char* what;
    float start, target, velocity, smoothTime;
    std::vector<std::pair<float, float>> steps;
};

TEST(SmoothDamp, FollowsTheCriticallyDampedSequenceAndStopsOnTheTarget) {
    // In the last case the third step starts at 0.949 with a speed of 18.2 and would pass the
    // target at 1, so the position is set on the target and the velocity to 0.
    const std::vector<DampCase> cases = {
        {"fast x", 0, 10, 0, 0.05f,
         {{1.919264f, 143.65752f}, {4.760014f, 128.98427f}, {6.923803f, 86.857314f}, {8.294064f, 51.990443f},
          {9.088279f, 29.175071f}, {9.525214f, 15.717069f}}},
        {"slow y", 0, 10, 0, 0.3f,
         {{0.079571f, 7.780729f}, {0.294723f, 13.621441f}, {0.610415f, 17.884925f}, {0.998233f, 20.873662f},
          {1.435289f, 22.83923f}, {1.903277f, 23.99029f}}},
        {"downwards", 4, -2, 0, 0.3f,
         {{3.952257f, -4.668437f}, {3.823166f, -8.172865f}, {3.633751f, -10.730955f}, {3.40106f, -12.524197f}}},
        {"would overshoot", 0, 1, 30, 0.3f, {{0.533156f, 23.536704f}, {0.94892f, 18.218678f}, {1.f, 0.f}}},
    };
    for (const DampCase& c : cases) {
        // SmoothDamp updates vel in place and each step starts from the last result, so an error
        // in one step carries on into the rows after it.
        float pos = c.start, vel = c.velocity;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            pos = CameraFollow::SmoothDamp(pos, c.target, vel, c.smoothTime, 0.02f);
            EXPECT_NEAR(pos, c.steps[i].first, 2e-5f) << c.what << " step " << i + 1;
            EXPECT_NEAR(vel, c.steps[i].second, 2e-3f) << c.what << " step " << i + 1;
        }
    }
}

class CameraTest : public FlowTest {
protected:
    CameraFollow* Ready(int w = 1280, int h = 720, float minX = -1.07f, float maxX = 0.f, float minY = 0.f) {
        BuildFlowLevel();
        CameraFollow* cam = AddCamera(w, h);
        // The bounds must be in place before the Step below: the first frame widens them on narrow
        // screens and replaces a minY of 0.
        cam->minX = minX;
        cam->maxX = maxX;
        cam->minY = minY;
        Step();
        return cam;
    }
    Vec3 CameraAt() const { return camera->transform().position(); }
    /// Holds the hero in the air at a point and lets the camera settle there.
    void HoldHeroAt(Vec3 p, int frames = 200) {
        // Without this gravity would pull the hero away from the point. It stays kinematic after
        // the call.
        heroBody->SetKinematic(true);
        heroObject->transform().SetPosition(p);
        Step(frames);
    }
};

TEST_F(CameraTest, StartSettlesTheTuningAndWidensTheBoundsOnNarrowScreens) {
    struct Case { int w, h; float minX, maxX; };
    // The widths over heights are 1.33 and 1.4 for the two screens that are widened and 1.78 for
    // those that are not. Widening moves each bound out by 2: -1.07 becomes -3.07 and 0 becomes 2.
    for (const Case c : {Case{1024, 768, -3.07f, 2.f}, Case{1400, 1000, -3.07f, 2.f}, Case{1280, 720, -1.07f, 0.f},
                         Case{1920, 1080, -1.07f, 0.f}}) {
        engine->ClearScene();
        CameraFollow* cam = Ready(c.w, c.h);
        EXPECT_FLOAT_EQ(cam->minX, c.minX) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(cam->maxX, c.maxX) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(cam->minY, -0.63f);
        EXPECT_FLOAT_EQ(cam->SmoothTimeX(), 0.05f);
        EXPECT_FLOAT_EQ(cam->SmoothTimeY(), 0.3f);
    }
    engine->ClearScene();
    EXPECT_FLOAT_EQ(Ready(1280, 720, -1.07f, 0.f, 2.5f)->minY, 2.5f) << "only an authored 0 takes the default";
}

TEST_F(CameraTest, TheViewStaysInsideItsBoundsAtDepthMinusTen) {
    Ready(1280, 720, -2.f, 30.f, 0.f);
    struct Case { Vec3 hero; float x, y; };
    // The camera aims 0.9 above the hero, so 3 gives 3.9 and 50 gives 50.9. There is no upper
    // bound on y, while the authored minY of 0 has become -0.63 and holds for the hero at -20.
    for (const Case c : {Case{{-40, 3, 0}, -2.f, 3.9f}, Case{{80, 3, 0}, 30.f, 3.9f}, Case{{10, -20, 0}, 10.f, -0.63f},
                         Case{{10, 50, 0}, 10.f, 50.9f}}) {
        // 400 frames are a little over six seconds, time for the slower y axis to come within a
        // thousandth.
        HoldHeroAt(c.hero, 400);
        EXPECT_NEAR(CameraAt().x, c.x, 1e-3f) << c.hero.x << "," << c.hero.y;
        EXPECT_NEAR(CameraAt().y, c.y, 1e-3f) << c.hero.x << "," << c.hero.y;
        EXPECT_EQ(CameraAt().z, -10.f);
    }
}

// The level's bounds are drawn for 16:9: at the start of Level1 the camera sits on its left bound (6.9) with the
// hero at 2. A narrower view goes past the bound just far enough to show the hero, from the first frame on.
TEST_F(CameraTest, TheHeroIsInViewFromTheFirstFrameAtEveryAspect) {
    struct Case { int w, h; bool boundKept; };
    for (const Case c : {Case{1280, 720, true}, Case{2340, 1080, true}, Case{1024, 768, false}, Case{720, 1280, false},
                         Case{1080, 2340, false}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        engine->ClearScene();
        BuildFlowLevel();
        heroBody->SetKinematic(true);
        heroObject->transform().SetPosition({2, 1, 0});
        CameraFollow* cam = AddCamera(c.w, c.h, {6.9f, 1.9f, -10});
        cam->minX = 6.9f;
        cam->maxX = 40.f;
        const auto inView = [&] {
            const float half = camera->orthographicSize * c.w / c.h;
            // The hero at x 2 must be at least 0.2 inside the edge, not just touch it. Half the
            // view's width is its half height times the aspect, worked out anew on each call.
            return std::abs(CameraAt().x - 2.f) < half - 0.2f;
        };
        Step();
        EXPECT_TRUE(inView()) << "first frame: camera at " << CameraAt().x;
        // With the first frame this makes about 1.9 s, just short of the two seconds after which
        // the idle zoom would begin to narrow the view.
        Step(120);
        EXPECT_TRUE(inView()) << "settled: camera at " << CameraAt().x;
        if (c.boundKept) { EXPECT_FLOAT_EQ(CameraAt().x, 6.9f) << "16:9 and wider keep the authored bound"; }
        const float half16x9 = camera->orthographicSize * 16.f / 9.f;
        EXPECT_GE(CameraAt().x - camera->orthographicSize * c.w / c.h, 6.9f - half16x9 - 2.f - 1e-3f)
            << "the view's left edge never goes past where a 16:9 view's may (plus the 4:3 widening)";
    }
}

TEST_F(CameraTest, CrossedBoundsPinTheCameraToMaxX) {
    Ready(1280, 720, 5.f, 1.f, 0.f);
    // The upper bound is applied last and wins: a hero at -10 gives 5 by minX and then 1 by maxX,
    // and one at 12 gives 1 as well.
    for (float x : {-10.f, 3.f, 12.f}) {
        HoldHeroAt({x, 2, 0}, 20);
        EXPECT_EQ(CameraAt().x, 1.f) << "hero at " << x;
    }
}

TEST_F(CameraTest, EachPhysicsStepTakesOneSmoothDampStepPerAxis) {
    Ready(1280, 720, -100.f, 100.f, -100.f);
    heroBody->SetKinematic(true);
    heroObject->transform().SetPosition({10, 5, 0});
    // Frames of 0.02 s give exactly one physics step each.
    frameDt = 0.02;
    const Vec3 before = CameraAt();
    // A copy of the camera's own velocity, taken before the step, so that the calls below start
    // from the same state as the camera did.
    Vec2 vel = camera->GetComponent<CameraFollow>()->Velocity();
    Step();
    const float x = CameraFollow::SmoothDamp(before.x, 10.f, vel.x, 0.05f, 0.02f);
    // The target is the hero's y of 5 plus the 0.9 by which the camera looks above it.
    const float y = CameraFollow::SmoothDamp(before.y, 5.9f, vel.y, 0.3f, 0.02f);
    EXPECT_FLOAT_EQ(CameraAt().x, x);
    EXPECT_FLOAT_EQ(CameraAt().y, y);
}

TEST_F(CameraTest, ALongFallShowsWhereTheHeroWillLandAndAJumpIsFollowedAsBefore) {
    Ready(1280, 720, -100.f, 100.f, -100.f);
    // (fall speed, view reaches at least this far under the hero's feet); as from ten units up, then a plain
    // jump's landing, which the view trails as it always has.
    const std::pair<float, float> cases[] = {{20.f, 4.f}, {12.f, -100.f}};
    for (const auto& [speed, atLeast] : cases) {
        HoldHeroAt({0, 60, 0});
        // The hero is still kinematic, so it falls at a constant speed without gravity: about 9.4
        // units in 30 frames at 20, about 5.6 at 12.
        heroBody->SetVelocity({0, -speed});
        Step(30);
        const float heroY = heroObject->transform().position().y;
        // The distance from the hero down to the view's lower edge. For the slow fall the limit of
        // -100 makes this check pass in practice, and the one on the lead below does the work.
        const float below = heroY - (CameraAt().y - camera->orthographicSize);
        EXPECT_GE(below, atLeast) << "at " << speed << " units a second the view shows only " << below << " under the hero";
        if (speed < 13.f) { EXPECT_GE(CameraAt().y - heroY, 0.9f) << "a plain jump's fall gets no lead"; }
    }
}

TEST_F(CameraTest, ADeadHeroFreezesTheViewAndItsShakeWhileTheZoomGoesOn) {
    CameraFollow* cam = Ready(1280, 720, -100.f, 100.f, -100.f);
    HoldHeroAt({4, 2, 0}, 100);
    cam->Shake();
    Step(10);
    hero->SetIsDead(true);
    // One frame with the dead hero runs before the values are taken, so they belong to the frozen
    // state.
    Step();
    const Vec3 frozen = CameraAt();
    const float shakeLeft = cam->shakeIntensity;
    const float zoomClock = cam->TimeToZoom();
    // The hero is moved far away so that a camera still following would give itself away.
    heroObject->transform().SetPosition({-20, -10, 0});
    Step(64);
    EXPECT_EQ(CameraAt(), frozen);
    EXPECT_EQ(cam->shakeIntensity, shakeLeft) << "the shake waits too";
    EXPECT_LT(cam->TimeToZoom(), zoomClock - 0.9f) << "the idle clock keeps running";
}

TEST_F(CameraTest, AShakeJittersWithinItsAmountForTwoSeconds) {
    CameraFollow* cam = Ready(1280, 720, -100.f, 100.f, -100.f);
    HoldHeroAt({4, 2, 0}, 100);
    cam->Shake();
    float largest = 0;
    for (int i = 0; i < 120; ++i) {  // 1.875 s
        Step();
        const Vec3 off = CameraAt() - cam->OriginalPos();
        // Each offset is measured from the resting position, so a shake that built on its own last
        // jitter would soon exceed the 0.08.
        EXPECT_LE(off.Length(), 0.08f + 1e-5f);
        largest = std::max(largest, off.Length());
    }
    EXPECT_GT(largest, 0.02f) << "the camera did shake";
    // 136 frames in all, about 2.1 s, so the shake is over and the camera must be back exactly at
    // rest.
    Step(16);  // past two seconds
    EXPECT_EQ(CameraAt(), cam->OriginalPos());
    EXPECT_EQ(cam->shakeIntensity, 0.f);
}

TEST_F(CameraTest, IdleZoomsInAfterTwoSecondsAndInputZoomsBackOut) {
    Ready();
    camera->orthographicSize = 5.f;
    // 127 frames and the one from Ready make exactly two seconds.
    StepSeconds(2.0 - 1.0 / 64);  // the first frame already ran
    EXPECT_EQ(camera->orthographicSize, 5.f) << "no zoom during the first two seconds";
    StepSeconds(1.0);
    EXPECT_NEAR(camera->orthographicSize, 4.6f, 0.01f) << "0.4 a second";
    // Two more seconds at 0.4 would bring the size down to 3.8, so 4.2 shows that it stops.
    StepSeconds(2.0);
    EXPECT_NEAR(camera->orthographicSize, 4.2f, 0.01f);
    // The last step may go below 4.2 by at most one frame's share, 0.4 / 64.
    EXPECT_GE(camera->orthographicSize, 4.2f - 0.4f / 64.f - 1e-4f) << "it stops at the smallest size";

    hero->MoveLeftDown();  // input: zoom back out
    StepSeconds(1.0);
    EXPECT_NEAR(camera->orthographicSize, 4.6f, 0.02f);
    hero->MoveLeftUp();
    // The size still lacks 0.4 when the key is released, one second's worth, so 1.5 s are enough
    // to finish.
    StepSeconds(1.5);
    EXPECT_NEAR(camera->orthographicSize, 5.f, 0.01f) << "the zoom out finishes after the input ends";
    StepSeconds(1.4);
    EXPECT_NEAR(camera->orthographicSize, 5.f, 0.01f) << "idle for less than three seconds";
    // Four seconds after the release, one of them past the three-second wait, the size should be
    // near 4.6, clearly under the limit of 4.9.
    StepSeconds(1.1);
    EXPECT_LT(camera->orthographicSize, 4.9f) << "three seconds after the last input it zooms in again";
}

}  // namespace
}  // namespace fh::test
