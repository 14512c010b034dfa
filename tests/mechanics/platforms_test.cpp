// Shuttles, rockers, stretchers, the crusher, the swinging platform and the fading bridge, on their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "mechanics/BridgeControl.h"
#include "mechanics/RamieController.h"
#include "mechanics/RedBridgeController.h"
#include "mechanics/RotateControl.h"
#include "mechanics/RunnerLevel.h"
#include "mechanics/ScaleControl.h"
#include "mechanics/Translate.h"
#include "platform/core/log.h"
#include "mechanics/TranslateControl.h"
#include "platform/render/sprite_renderer.h"
#include "tests/mechanics/mechanics_fixture.h"

namespace fh::test {
namespace {

using PlatformTest = MechanicsTest;

float Y(const Component* c) { return c->transform().position().y; }
float X(const Component* c) { return c->transform().position().x; }

// Speed is set only when a bound is reached, so the two shuttles differ by where they start:
// "Still" at 1 lies strictly between 0 and 2 and gets no speed, while "Low" at -1 is below minY
// and is sent up.
TEST_F(PlatformTest, VerticalShuttleWaitsBetweenBoundsAndRunsFromOne) {
    auto* still = MakeWith<Translate>("Still", {0, 1, 0});
    still->minY = 0;
    still->maxY = 2;
    auto* low = MakeWith<Translate>("Low", {3, -1, 0});
    low->minY = 0;
    low->maxY = 0.5f;

    Step();
    EXPECT_NEAR(Y(low), 0.66f / 60, 1e-5f) << "snapped onto minY, then up at 0.66";
    Step(29);
    EXPECT_NEAR(Y(low), 0.33f, 1e-4f);
    // At 0.011 per frame the remaining 0.17 takes about 16 frames, so the limit of 60 is reached
    // only if the shuttle fails to turn.
    ASSERT_LE(StepUntil([&] { return low->Direction() == -1; }, 60), 60) << "turns at maxY";
    // The turn, the snap onto maxY and the first sinking move happen in one frame, so the height
    // is already 0.46 / 60 below 0.5 when the new direction is first seen.
    EXPECT_NEAR(Y(low), 0.5f - 0.46f / 60, 1e-5f);
    const float top = Y(low);
    Step(30);
    EXPECT_NEAR(Y(low), top - 0.23f, 1e-4f) << "sinks at 0.46";

    EXPECT_EQ(still->transform().position(), (Vec3{0, 1, 0})) << "speed starts at 0: a shuttle between its bounds never moves";
}

// A map may set the shuttle's speeds; a speed that is not a positive number is named in the log (which
// --validate reads) and the default is used.
TEST_F(PlatformTest, VerticalShuttleSpeedsComeFromTheMapAndBadOnesFallBackToTheDefaults) {
    // The first two fields are what the map sets, the next two the speeds expected to be used, and
    // badLines is how many fields the log must name. The two speeds are judged separately: NaN for
    // the rise still leaves a sink of 0.3 in force.
    struct Case { float rise, sink, wantRise, wantSink; int badLines; };
    // NaN gives false in every ordered comparison, so a check written as "speed <= 0" would let it
    // through. This case holds the check to accepting positive numbers only.
    const float nan = std::nanf("");
    for (const Case c : {Case{1.2f, 0.8f, 1.2f, 0.8f, 0}, Case{0.f, -1.f, 0.66f, 0.46f, 2},
                         Case{nan, 0.3f, 0.66f, 0.3f, 1}}) {
        engine->ClearScene();
        // Without this the count below would include the lines of the previous case, which name
        // the same object.
        Debug::Clear();
        // Starting exactly on minY gives the shuttle its rising speed in the very first step, so
        // one step is enough to read the speed.
        auto* t = MakeWith<Translate>("Lift", {0, 0, 0});
        t->minY = 0;
        t->maxY = 10;
        t->riseSpeed = c.rise;
        t->sinkSpeed = c.sink;
        Step();
        EXPECT_NEAR(Y(t), c.wantRise / 60, 1e-5f) << "rise " << c.rise;
        // Placing it on maxY forces the turn in the next step, which saves the climb of 10 units
        // and shows the sinking speed straight away.
        t->transform().SetPosition({0, 10, 0});
        Step();
        EXPECT_NEAR(Y(t), 10 - c.wantSink / 60, 1e-5f) << "sink " << c.sink;
        // Two steps have run by now, yet each bad field may appear once only: rise 0 with sink -1
        // must give 2 lines, not 4.
        int bad = 0;
        for (const auto& l : Debug::Lines())
            if (l.text.find("Translate on 'Lift': field '") == 0 && l.text.find("must be a positive number") != std::string::npos)
                ++bad;
        EXPECT_EQ(bad, c.badLines) << "rise " << c.rise << " sink " << c.sink;
    }
}

// With minY equal to maxY both bounds are met in the same frame. The turn at maxY has the last
// word, so the direction ends at -1 every time, and the snap back to 1 before each move keeps the
// height at 1 - 0.46 / 60 instead of drifting down.
TEST_F(PlatformTest, VerticalShuttleWithOneHeightKeepsItsDirection) {
    auto* t = MakeWith<Translate>("Flat", {0, 1, 0});
    t->minY = t->maxY = 1;
    for (int i = 0; i < 10; ++i) {
        Step();
        ASSERT_EQ(t->Direction(), -1) << "both bounds flip it in one frame";
        ASSERT_NEAR(Y(t), 1.f - 0.46f / 60, 1e-5f);
    }
}

TEST_F(PlatformTest, HorizontalShuttleSnapsOntoItsBoundsAndTurns) {
    frameDt = 0.02;  // one physics step per frame
    // Direction() is -1 while the shuttle moves towards +x and 1 while it moves towards -x, as the
    // first two rows show. A step covers 2 * 0.02 = 0.04, and reaching a bound reverses the
    // current direction rather than setting a fixed one.
    struct Case {
        float startX, minX, maxX;
        float xAfter1;
        int directionAfter1;
        float xAfter2;
    };
    const Case cases[] = {
        {1, 0, 3, 1.04f, -1, 1.08f},    // first towards +x at 2 per second
        {5, 0, 3, 2.96f, 1, 2.92f},     // beyond maxX: snapped and turned in the first step
        {-2, 0, 3, -0.04f, 1, 0.04f},   // at minX the turn points outwards for a step, then the clamp turns it back
        {1, 1, 1, 0.96f, 1, 1.04f},     // one x: turned in every step
    };
    for (const Case& c : cases) {
        // Each row needs a fresh shuttle, because the expected first move depends on the direction
        // a new one starts with.
        auto* s = MakeWith<TranslateControl>("Shuttle", {c.startX, 2, 0});
        s->minX = c.minX;
        s->maxX = c.maxX;
        Step();
        EXPECT_NEAR(X(s), c.xAfter1, 1e-5f) << "start " << c.startX;
        EXPECT_EQ(s->Direction(), c.directionAfter1) << "start " << c.startX;
        Step();
        EXPECT_NEAR(X(s), c.xAfter2, 1e-5f) << "start " << c.startX;
        engine->Destroy(s->gameObject());
        Step();
    }
}

TEST_F(PlatformTest, RotatorSpinsOrRocksAboutItsAuthoredAngle) {
    auto* spinner = MakeWith<RotateControl>("Spinner");
    spinner->isNormal = true;
    auto* rocker = MakeWith<RotateControl>("Rocker");
    // The rocker must swing about the angle it was placed at, so it starts tilted by 20 and the
    // samples below subtract that again. Rocking about 0 would show up as extremes near -29 and
    // -11.
    rocker->transform().SetRotation(Quat::Euler(0, 0, 20));
    Step(6);
    // Six frames are 0.1 s, so the spinner has turned 100 degrees, still short of a half turn.
    EXPECT_NEAR(spinner->transform().rotation().ScreenAngle(), 100.f, 0.05f) << "1000 degrees per second";
    // The extremes start beyond any angle, so the first sample replaces both.
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 240; ++i) {
        Step();
        const float a = rocker->transform().rotation().ScreenAngle() - 20.f;
        lo = std::min(lo, a);
        hi = std::max(hi, a);
    }
    EXPECT_NEAR(hi, 9.f, 0.6f);
    EXPECT_NEAR(lo, -9.f, 0.6f);
}

TEST_F(PlatformTest, StretcherStepsPerFrameAndRestsBetweenBounds) {
    frameDt = 1.0 / 30;  // the step is per frame: a slower frame rate does not make it larger
    auto* resting = MakeWith<ScaleControl>("Resting");
    resting->transform().SetLocalScale({1.5f, 1, 1});
    resting->scaleMin = 1;
    resting->scaleMax = 2;
    auto* growing = MakeWith<ScaleControl>("Growing");
    growing->transform().SetLocalScale({1, 0.5f, 1});
    growing->scaleMin = 1;
    // The range is narrow so that the turn comes soon: from 1 to 1.1 at 0.006 per frame takes
    // about 17 frames.
    growing->scaleMax = 1.1f;

    Step(10);
    EXPECT_NEAR(growing->transform().localScale().x, 1.06f, 1e-5f) << "0.006 per frame from scaleMin";
    // Only x is stretched; y keeps the odd value 0.5 it was given, which a uniform scale would
    // have overwritten.
    EXPECT_EQ(growing->transform().localScale().y, 0.5f);
    StepUntil([&] { return growing->Increment() < 0; }, 30);
    // The scale is read after the turn has been seen, so the next five frames are pure shrinking:
    // 5 * 0.004 = 0.02.
    const float turned = growing->transform().localScale().x;
    Step(5);
    EXPECT_NEAR(growing->transform().localScale().x, turned - 0.02f, 1e-5f) << "0.004 per frame from scaleMax";
    EXPECT_EQ(resting->transform().localScale(), (Vec3{1.5f, 1, 1}));
}

// The speed is a distance per physics step, not per second: 50 steps of 0.1 make 5 units, and the
// number of rendered frames does not matter.
TEST_F(PlatformTest, RunnerMovesItsSpeedEveryPhysicsStep) {
    auto* r = MakeWith<RunnerLevel>("Runner");
    r->speed = 0.1f;
    Step(60);  // one second: 50 steps
    EXPECT_NEAR(X(r), 5.f, 1e-4f);
}

TEST_F(PlatformTest, CrusherLingersAtTheTopAndAnEarlierCallCutsTheNextPauseShort) {
    auto* c = MakeWith<RamieController>("Crusher", {0, 0.75f, 0});
    c->minY = 0.7f;
    c->maxY = 1.0f;
    Step();
    EXPECT_NEAR(Y(c), 0.75f + 0.5f / 60, 1e-5f) << "climbs at 0.5";

    // One stay at the top: the clock at the first frame with IsDelay() on, the clock at the first
    // frame with it off again, and the lowest height between them.
    struct Pause {
        double from = -1, to = -1;
        float lowest = 1e9f;
    };
    Pause pauses[2];
    int n = 0;
    bool was = false;
    // Ten seconds is the limit. The test on n also keeps pauses[n] inside the array, since n grows
    // as soon as a pause closes.
    for (int i = 0; i < 600 && n < 2; ++i) {
        Step();
        const bool now = c->IsDelay();
        // A pause opens and closes on a change of IsDelay() against the previous frame, so "was"
        // must be updated after both checks.
        if (now && !was) pauses[n].from = Time::timeAsDouble();
        if (now) pauses[n].lowest = std::min(pauses[n].lowest, Y(c));
        if (!now && was) pauses[n++].to = Time::timeAsDouble();
        was = now;
        // The slack of 0.01 covers one frame's travel, 0.5 / 60 = 0.0083, by which the crusher may
        // pass a bound before it turns.
        ASSERT_GE(Y(c), 0.7f - 0.01f);
        ASSERT_LE(Y(c), 1.0f + 0.01f);
    }
    ASSERT_EQ(n, 2);
    // Both ends of a pause are seen only at whole frames, which is why the length may be off by a
    // frame.
    EXPECT_NEAR(pauses[0].to - pauses[0].from, 1.5, 1.5 / 60 + 1e-6) << "the first pause is the full 1.5 s";
    EXPECT_GE(pauses[0].lowest, 0.89f) << "shudders within the top 0.1";
    // Calls scheduled during the first shudder are still pending when the crusher is back on top.
    EXPECT_LT(pauses[1].to - pauses[1].from, 0.5);
    // The cut-short pause must still be a pause: the lower limit rejects a single-frame flicker of
    // IsDelay().
    EXPECT_GT(pauses[1].to - pauses[1].from, 0.1);
    EXPECT_EQ(c->minY, 0.7f) << "DelayTop restores the authored range";
    EXPECT_EQ(c->Speed(), 0.5f);
}

// The swinging platform's pace, as the designers tuned it: slow near the ends of the swing.
float ExpectedInch(float d) {
    // The paces are written out here again so that the swing is not checked against
    // BridgeControl's own table. Rows must stay in ascending order because the first match wins.
    // The comparison is strict: 0.25 skips the first row and gives 0.0045, and 2.5 or more falls
    // through to 0.014.
    const float rows[][2] = {{0.25f, 0.003f}, {0.5f, 0.0045f}, {0.75f, 0.006f}, {1.0f, 0.007f}, {1.25f, 0.008f},
                             {1.5f, 0.009f},  {1.75f, 0.010f}, {2.0f, 0.011f},  {2.25f, 0.012f}, {2.5f, 0.013f}};
    for (const auto& r : rows)
        if (d < r[0]) return r[1];
    return 0.014f;
}

TEST_F(PlatformTest, SwingTableComparesStrictlyAndTheNearerEndWins) {
    struct Case {
        float toEnd, toStart, incre;
    };
    // Most rows sit on or just under a limit, where "<" and "<=" would differ. The last three put
    // the nearer end on either side: 1.6 and 0.6 must give 0.006 in both orders, whereas 1.6 alone
    // would give 0.010.
    const Case cases[] = {{0.2499f, 9, 0.003f}, {0.25f, 9, 0.0045f}, {0.5f, 9, 0.006f},   {0.99f, 9, 0.007f},
                          {1.0f, 9, 0.008f},    {2.25f, 9, 0.013f},  {2.5f, 9, 0.014f},   {9, 9, 0.014f},
                          {9, 0.1f, 0.003f},    {1.6f, 0.6f, 0.006f}, {0.6f, 1.6f, 0.006f}};
    for (const Case& c : cases)
        EXPECT_EQ(BridgeControl::InchFor(c.toEnd, c.toStart), c.incre) << c.toEnd << " / " << c.toStart;
}

TEST_F(PlatformTest, SwingingPlatformSagsAlongItsArcAndRunsBack) {
    frameDt = 0.02;  // one physics step per frame
    GameObject* a = Make("Anchor A", {0, 0, 0});
    GameObject* b = Make("Anchor B", {6, 0, 0});
    auto* p = MakeWith<BridgeControl>("Platform", {0, 0, 0});
    p->startPos = a;
    p->endPos = b;

    Step();
    EXPECT_FLOAT_EQ(p->Increment(), 0.015f) << "authored 0 means 0.015 for the first step";
    // incre holds the pace for the next step, looked up from the distance to the nearer end, so
    // the 0.015 is used once and then replaced.
    EXPECT_EQ(p->incre, 0.003f) << "starts within 0.25 of an end";

    float deepest = 0;
    int swings = 0;
    for (int i = 0; i < 1200 && swings < 2; ++i) {
        const float before = p->Increment();
        const float prevX = X(p);
        // The end points are taken before the step, because the step that finishes a swing also
        // swaps them and resets the progress to 0.
        const Vec3 s = p->StartPoint(), e = p->EndPoint();
        Step();
        if (p->Increment() == 0.f) {
            ++swings;
            EXPECT_LT(Vec3::Distance(p->transform().position(), e), 1e-5f) << "a swing ends on its end point";
            EXPECT_LT(Vec3::Distance(p->StartPoint(), e), 1e-5f) << "and the next one runs back";
            EXPECT_TRUE(p->EndPoint() == s);
            // The progress has just dropped to 0, so its change is no pace and the checks below
            // would fail.
            continue;
        }
        // The distance is horizontal only and uses the position before the step, the one the pace
        // was chosen from. At x = 0.09 the nearer end is 0.09 away, so 0.003 is expected.
        const float d = std::min(std::fabs(prevX - e.x), std::fabs(prevX - s.x));
        ASSERT_NEAR(p->Increment() - before, ExpectedInch(d), 1e-6f) << "step " << i << " at x " << prevX;
        // The progress need not land exactly on 1. Without the clamp a value just past 1 would
        // give a sine below zero and expect the platform above its line.
        const float t = std::clamp(p->Increment(), 0.f, 1.f);
        EXPECT_NEAR(Y(p), -1.7f * std::sin(3.14159265f * t), 1e-4f);
        deepest = std::min(deepest, Y(p));
    }
    EXPECT_EQ(swings, 2);
    // Around the middle the steps are 0.014, so some step falls within 0.007 of halfway and misses
    // the full 1.7 by less than 0.001.
    EXPECT_NEAR(deepest, -1.7f, 0.01f) << "hangs 1.7 below the line at mid-swing";
}

TEST_F(PlatformTest, SwingingPlatformWithAnchorsOnOneVerticalStillSwings) {
    frameDt = 0.02;
    GameObject* a = Make("Anchor A", {2, 0, 0});
    GameObject* b = Make("Anchor B", {2, 4, 0});
    auto* p = MakeWith<BridgeControl>("Platform", {2, 0, 0});
    p->startPos = a;
    p->endPos = b;
    p->incre = 0.02f;
    Step();
    EXPECT_FLOAT_EQ(p->Increment(), 0.02f) << "an authored pace sets the first step";
    for (int k = 2; k <= 40; ++k) {
        Step();
        const float t = p->Increment();
        // The x distance to both anchors is always 0, so the pace never leaves the first row,
        // although the platform does climb. At k = 40 the progress is 0.02 + 39 * 0.003 = 0.137.
        ASSERT_NEAR(t, 0.02f + 0.003f * static_cast<float>(k - 1), 1e-5f) << "horizontal distance 0: the slowest pace";
        ASSERT_EQ(X(p), 2.f);
        // The sag is subtracted from the straight line between the anchors, here 4 * t high. At t
        // = 0.137 that is 0.548 - 0.709, so the platform dips below its start before it rises.
        ASSERT_NEAR(Y(p), 4.f * t - 1.7f * std::sin(3.14159265f * t), 1e-4f);
    }
}

TEST_F(PlatformTest, SwingingPlatformWithoutAnchorsSaysSoAndStays) {
    auto* p = MakeWith<BridgeControl>("Platform", {1, 1, 0});
    // Only one anchor is given, so the message has to name the one that is absent.
    p->endPos = Make("Anchor B", {6, 0, 0});
    Step(10);
    EXPECT_TRUE(Logged("BridgeControl on 'Platform': field 'startPos' is empty"));
    EXPECT_EQ(p->transform().position(), (Vec3{1, 1, 0}));
}

TEST_F(PlatformTest, FadingBridgeTurnsPassableOnItsTimetable) {
    struct Case {
        float timeDelay;
        double passable;  // opacity falls from 1 to 0.3 at 0.8 per second after the delay
    };
    for (const Case c : {Case{0, 0.875}, Case{0.5f, 1.375}}) {
        engine->ClearScene();
        // The clock is not assumed to restart with the scene, so every time below is measured from
        // here.
        const double t0 = Time::timeAsDouble();
        GameObject* o = Make("Red bridge", {0, 0, 0});
        auto* sprite = o->AddComponent<SpriteRenderer>();
        auto* box = o->AddComponent<BoxCollider2D>();
        box->isTrigger = true;  // authored passable: it stays so through the delay
        auto* red = o->AddComponent<RedBridgeController>();
        red->timeDelay = c.timeDelay;

        if (c.timeDelay > 0) {
            Step(20);
            EXPECT_TRUE(box->isTrigger) << "the delay keeps the authored state";
            EXPECT_EQ(sprite->color, Color::White());
        }
        // The box starts as a trigger, so waiting for a trigger right away would succeed at once.
        // First the bridge must turn it solid, and only then does the next wait catch the fade.
        StepUntil([&] { return !box->isTrigger; }, 60);
        const int frames = StepUntil([&] { return box->isTrigger; }, 200);
        ASSERT_LE(frames, 200);
        const double at = Time::timeAsDouble() - t0;
        EXPECT_GE(at, c.passable - 1e-6) << "delay " << c.timeDelay;
        // Opacity has 0.7 to lose at 0.8 per second, which is 0.875 s; whole frames may make the
        // change be seen up to two frames late.
        EXPECT_LE(at, c.passable + 2.0 / 60) << "delay " << c.timeDelay;
        EXPECT_LT(sprite->color.a, 0.31f);

        // Down to -0.2 (an invisible hold), then back: solid again above 0.3.
        StepUntil([&] { return red->Direction() == -1; }, 120);
        // The first leg runs from 1 down to -0.2, and 1.2 / 0.8 is 1.5 s. The drawn alpha stops at
        // 0 while the count goes on below it.
        EXPECT_NEAR(Time::timeAsDouble() - t0, c.timeDelay + 1.5, 2.0 / 60);
        EXPECT_EQ(sprite->color.a, 0.f);
        StepUntil([&] { return !box->isTrigger; }, 120);
        // From -0.2 up to 0.3 is 0.5, another 0.625 s after the turn at 1.5.
        EXPECT_NEAR(Time::timeAsDouble() - t0, c.timeDelay + 2.125, 2.0 / 60);
        StepUntil([&] { return red->Direction() == 1; }, 240);
        // The count rises to 1.2, past full opacity, so a whole leg is 1.4 / 0.8 = 1.75 s. The
        // first leg is shorter because it starts at 1.
        EXPECT_NEAR(Time::timeAsDouble() - t0, c.timeDelay + 3.25, 2.0 / 60) << "1.75 s per leg after the first";
        EXPECT_EQ(sprite->color.a, 1.f);
    }
}

}  // namespace
}  // namespace fh::test
