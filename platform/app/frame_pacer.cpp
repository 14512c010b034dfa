/*
 * Holds frames to a steady period by sleeping until deadlines that advance by a fixed step, and
 * measures the real time between frame starts. WaitForFrame, called once per frame, moves
 * deadline_ and lastStart_ and, after KeepFrameStarts, also stores each start, which
 * WriteFrameTimes can later write out.
 */
#include "platform/app/frame_pacer.h"

#include <cstdio>
#include <string>
#include <thread>

namespace fh {

FramePacer::FramePacer(double frameSeconds, NowFn now, SleepUntilFn sleepUntil)
    : period_(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(frameSeconds))),
      now_(now ? std::move(now) : NowFn([] { return Clock::now(); })),
      sleepUntil_(sleepUntil ? std::move(sleepUntil)
                             : SleepUntilFn([](Clock::time_point t) { std::this_thread::sleep_until(t); })) {}

double FramePacer::WaitForFrame() {
    Clock::time_point now = now_();
    if (!started_) {
        started_ = true;
        deadline_ = now;
        lastStart_ = now - period_;
    } else {
        // Counted from the old deadline, not from now: with a 10 ms period and a deadline at 100,
        // waking at 112 instead of 110 returns 12 ms, and the next deadline is still 120.
        deadline_ += period_;
        if (now < deadline_) {
            sleepUntil_(deadline_);
            now = now_();
        } else if (now - deadline_ >= period_) {
            deadline_ = now;  // a whole frame behind: start again from here rather than run short frames
        }
    }
    const double dt = std::chrono::duration<double>(now - lastStart_).count();
    lastStart_ = now;
    if (keep_) starts_.push_back(now);
    return dt;
}

void FramePacer::KeepFrameStarts(std::size_t expectedFrames) {
    keep_ = true;
    starts_.reserve(expectedFrames);
}

bool WriteFrameTimes(const std::string& path, const std::vector<FramePacer::Clock::time_point>& starts) {
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f) return false;
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const double at = std::chrono::duration<double>(starts[i].time_since_epoch()).count();
        const double ms = i == 0 ? 0.0 : std::chrono::duration<double, std::milli>(starts[i] - starts[i - 1]).count();
        std::fprintf(f, "%.6f %.3f\n", at, ms);
    }
    // Buffered text may be written only in fclose, so both its result and the earlier error flag
    // count.
    const bool ok = std::ferror(f) == 0;
    return std::fclose(f) == 0 && ok;
}

}  // namespace fh
