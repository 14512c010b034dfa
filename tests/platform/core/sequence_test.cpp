/*
 * Checks coroutines and delayed calls on a component: when they resume, how they follow scaled
 * time, and what ends them. Waiter's sequences add to a step counter before each wait, so the
 * counter tells how many waits have been entered. Tests start a sequence, step frames, and compare
 * that counter, the tick count or the frame in which the sequence ended. StartCoroutine runs a
 * sequence up to its first wait before it returns, so the count is already 1 before any frame.
 */
#include <gtest/gtest.h>

#include "tests/support/scene_fixture.h"

namespace fh::test {
namespace {

class Waiter : public Component {
    AUTHORED(Waiter)
    INVOKABLE(Waiter, Tick)
public:
    int steps = 0, ticks = 0;
    std::int64_t endFrame = -1;
    void Tick() { ++ticks; }
    Sequence Chain(int n, float wait) {
        for (int i = 0; i < n; ++i) {
            ++steps;
            co_await Wait(wait);
        }
        // Reached after the last wait has ended. The initial -1 means still running, which the
        // StepUntil condition relies on.
        endFrame = Time::frameCount();
    }
    Sequence Forever() {
        for (;;) {
            ++steps;
            co_await Wait(0.1f);
        }
    }
    Sequence Outer() {
        co_await Chain(2, 0.0001f);
        steps += 100;
    }
};

class SequenceTest : public SceneTest {};

TEST_F(SequenceTest, RunsAtOnceUpToItsFirstWait) {
    auto* w = MakeWith<Waiter>("w");
    w->StartCoroutine(w->Chain(3, 1.f));
    EXPECT_EQ(w->steps, 1);
}

TEST_F(SequenceTest, ChainOfShortWaitsLastsWholeFrames) {
    struct Case { double frameDt; std::int64_t frames; };
    // Each 0.02 s wait ends at the first frame with 0.02 s behind it: two 1/60 s frames, one 1/30 s frame.
    for (Case c : {Case{1.0 / 60.0, 80}, Case{1.0 / 30.0, 40}, Case{0.02, 40}}) {
        // A new engine for each frame time, so no sequence or leftover time carries over from the
        // case before.
        engine = std::make_unique<Engine>();
        frameDt = c.frameDt;
        auto* w = MakeWith<Waiter>("w");
        std::int64_t begin = Time::frameCount();
        w->StartCoroutine(w->Chain(40, 0.02f));
        // The limit of 200 frames lies well above the longest case, 40 waits of two frames each.
        StepUntil([&] { return w->endFrame >= 0; }, 200);
        EXPECT_EQ(w->endFrame - begin, c.frames) << "frame time " << c.frameDt;
    }
}

TEST_F(SequenceTest, WaitsStandStillAtTimeScaleZero) {
    auto* w = MakeWith<Waiter>("w");
    w->StartCoroutine(w->Chain(2, 0.0001f));
    Time::SetTimeScale(0);
    Step(10);
    EXPECT_EQ(w->steps, 1);
    Time::SetTimeScale(1);
    Step();
    EXPECT_EQ(w->steps, 2);
}

TEST_F(SequenceTest, SameSequenceRunsSideBySideAndStopsIndependently) {
    auto* w = MakeWith<Waiter>("w");
    SequenceId a = w->StartCoroutine(w->Forever());
    w->StartCoroutine(w->Forever());
    EXPECT_EQ(w->steps, 2);
    Step(6);  // 0.1 s
    // After six frames each sequence has ended one 0.1 s wait and counted again, taking 2 to 4.
    // Once one is stopped, the next six frames add a single step.
    EXPECT_EQ(w->steps, 4);
    w->StopCoroutine(a);
    Step(6);
    EXPECT_EQ(w->steps, 5);
}

TEST_F(SequenceTest, DeactivationAndDestructionEndSequences) {
    auto* w = MakeWith<Waiter>("w");
    w->StartCoroutine(w->Forever());
    w->gameObject()->SetActive(false);
    w->gameObject()->SetActive(true);
    Step(30);
    EXPECT_EQ(w->steps, 1) << "deactivation ends the sequence for good";
    w->StartCoroutine(w->Forever());
    engine->Destroy(w->gameObject());
    Step(30);
    EXPECT_EQ(w->steps, 2);
}

TEST_F(SequenceTest, AwaitingASequenceResumesWhenItEnds) {
    auto* w = MakeWith<Waiter>("w");
    w->StartCoroutine(w->Outer());
    EXPECT_EQ(w->steps, 1);
    Step(3);
    // The inner chain counts 2 and ends within the three frames; the outer sequence then resumes
    // and adds 100.
    EXPECT_EQ(w->steps, 102);
}

TEST_F(SequenceTest, DelayedCallsStackAndOnlyDestructionCancelsThem) {
    auto* w = MakeWith<Waiter>("w");
    w->Invoke("Tick", 0.5f);
    w->Invoke("Tick", 0.5f);
    // 29 frames are 0.483 s, just short of the delay; two more make 0.517 s.
    Step(29);
    EXPECT_EQ(w->ticks, 0);
    EXPECT_TRUE(w->IsInvoking("Tick"));
    w->gameObject()->SetActive(false);  // deactivation does not cancel a delayed call
    Step(2);
    EXPECT_EQ(w->ticks, 2);
    w->Invoke("Tick", 0.1f);
    engine->Destroy(w->gameObject());
    // The object goes at the end of the first of these frames, well before the 0.1 s are over.
    Step(20);
    EXPECT_EQ(w->ticks, 2);
}

TEST_F(SequenceTest, UnknownDelayedCallIsLogged) {
    auto* w = MakeWith<Waiter>("w");
    w->Invoke("Nope", 0.1f);
    EXPECT_FALSE(Debug::Lines().empty());
    EXPECT_FALSE(w->IsInvoking("Nope"));
}

}  // namespace
}  // namespace fh::test
