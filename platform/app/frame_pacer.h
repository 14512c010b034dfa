#pragma once
// Paces a window's frames: each frame starts at its deadline, one frame time after the previous deadline, so
// a sleep that wakes a little late does not push every later frame back. The thread sleeps; it never spins.
#include <chrono>
#include <functional>
#include <vector>

namespace fh {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    using NowFn = std::function<Clock::time_point()>;
    using SleepUntilFn = std::function<void(Clock::time_point)>;

    /// The real clock and a real sleep unless given (tests give a clock they move by hand).
    explicit FramePacer(double frameSeconds, NowFn now = {}, SleepUntilFn sleepUntil = {});

    /// Waits for the next frame's deadline and returns the real seconds since the previous frame began (one
    /// frame time for the first frame). A frame that ran past the next deadline starts at once, and the
    /// deadlines start again from it: a stall is not followed by a burst of short frames.
    double WaitForFrame();

    /// Keeps the start time of every frame from now on (on the pacer's clock), for a jitter report.
    void KeepFrameStarts(std::size_t expectedFrames);
    const std::vector<Clock::time_point>& frameStarts() const { return starts_; }

private:
    Clock::duration period_;
    NowFn now_;
    SleepUntilFn sleepUntil_;
    bool started_ = false;
    Clock::time_point deadline_{};
    Clock::time_point lastStart_{};
    bool keep_ = false;
    std::vector<Clock::time_point> starts_;
};

/// Writes one line per frame: its start in seconds on the monotonic clock (the clock of /proc/uptime) and the
/// milliseconds since the previous frame began. False when the file cannot be written.
bool WriteFrameTimes(const std::string& path, const std::vector<FramePacer::Clock::time_point>& starts);

}  // namespace fh
