#include "platform/app/frame_pacer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

namespace fh {
namespace {

using Clock = FramePacer::Clock;
using std::chrono::microseconds;
using std::chrono::milliseconds;

// A clock moved by hand: a sleep ends `lateBy` after the asked time, and each frame's work takes `work`.
struct FakeTime {
    Clock::time_point now{std::chrono::seconds(100)};
    Clock::duration lateBy = microseconds(0);
    int sleeps = 0;
    FramePacer Pacer() {
        return FramePacer(1.0 / 60.0, [this] { return now; }, [this](Clock::time_point t) {
            ++sleeps;
            if (t > now) now = t + lateBy;
        });
    }
};

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

TEST(FramePacer, LateWakingDoesNotPushLaterFramesBack) {
    FakeTime t;
    t.lateBy = microseconds(900);  // a coarse timer
    FramePacer pacer = t.Pacer();
    pacer.KeepFrameStarts(600);
    for (int i = 0; i < 600; ++i) {
        pacer.WaitForFrame();
        t.now += milliseconds(2);  // the frame's work
    }
    const auto& starts = pacer.frameStarts();
    ASSERT_EQ(starts.size(), 600u);
    // Ten seconds of frames take ten seconds: the lateness of each sleep is not added up.
    EXPECT_NEAR(Ms(starts.back() - starts.front()), 599 * 1000.0 / 60.0, 1.0);
    EXPECT_EQ(t.sleeps, 599) << "one sleep a frame, no spinning";
}

TEST(FramePacer, AFrameThatRunsLongStartsTheNextAtOnceWithoutABurst) {
    FakeTime t;
    FramePacer pacer = t.Pacer();
    EXPECT_NEAR(pacer.WaitForFrame(), 1.0 / 60.0, 1e-9) << "the first frame counts one frame time";
    t.now += milliseconds(5);
    EXPECT_NEAR(pacer.WaitForFrame(), 1.0 / 60.0, 1e-6);

    // A little late (20 ms of work): the next frame starts at once, and the one after keeps the old beat.
    t.now += milliseconds(20);
    const int sleeps = t.sleeps;
    EXPECT_NEAR(pacer.WaitForFrame(), 0.020, 1e-6);
    EXPECT_EQ(t.sleeps, sleeps);
    EXPECT_NEAR(pacer.WaitForFrame(), 2.0 / 60.0 - 0.020, 1e-6);

    // A stall of 100 ms: one long frame, then whole frame times again, not six short ones to catch up.
    t.now += milliseconds(100);
    EXPECT_NEAR(pacer.WaitForFrame(), 0.100, 1e-6);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(pacer.WaitForFrame(), 1.0 / 60.0, 1e-6) << i;
}

TEST(FramePacer, FrameTimesFileHoldsStartsAndIntervals) {
    FakeTime t;
    FramePacer pacer = t.Pacer();
    pacer.KeepFrameStarts(3);
    for (int i = 0; i < 3; ++i) pacer.WaitForFrame();
    const std::string path = ::testing::TempDir() + "/fh_frame_times.txt";
    ASSERT_TRUE(WriteFrameTimes(path, pacer.frameStarts()));
    std::ifstream in(path);
    double at = 0, ms = 0;
    std::vector<std::pair<double, double>> lines;
    while (in >> at >> ms) lines.push_back({at, ms});
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NEAR(lines[0].first, 100.0, 1e-6);
    EXPECT_EQ(lines[0].second, 0.0);
    EXPECT_NEAR(lines[2].first, 100.0 + 2.0 / 60.0, 1e-6);
    EXPECT_NEAR(lines[2].second, 1000.0 / 60.0, 1e-3);
    EXPECT_FALSE(WriteFrameTimes(::testing::TempDir() + "/no/such/folder/t.txt", pacer.frameStarts()));
}

}  // namespace
}  // namespace fh
