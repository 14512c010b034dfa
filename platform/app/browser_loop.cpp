#include "platform/app/browser_loop.h"

#include <emscripten.h>

#include <algorithm>

namespace fh {

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
// Animation frames come a little early or late; one that comes sooner than this after the last is a 120 Hz
// screen's in-between frame and is skipped.
constexpr double kEarliestFrame = kFrameSeconds * 0.75;
// Back from a hidden tab or a long stall: play on from where the game stood, not a leap in time.
constexpr double kLongestFrame = 0.1;

struct Loop {
    std::function<void(double)> frame;
    double fixedDt = 0;
    double last = -1;  // milliseconds
};

Loop& TheLoop() {
    static Loop loop;
    return loop;
}

void OneAnimationFrame() {
    Loop& loop = TheLoop();
    const double now = emscripten_get_now();
    double dt = loop.last < 0 ? kFrameSeconds : (now - loop.last) / 1000.0;
    if (dt < kEarliestFrame) return;
    loop.last = now;
    dt = loop.fixedDt > 0 ? loop.fixedDt : std::min(dt, kLongestFrame);
    loop.frame(dt);
    const double took = emscripten_get_now() - now;
    EM_ASM({
        if (Module.fernhopAfterFrame) Module.fernhopAfterFrame($0);
    }, took);
}

}  // namespace

void RunBrowserFrames(std::function<void(double)> frame, double fixedDt) {
    Loop& loop = TheLoop();
    loop.frame = std::move(frame);
    loop.fixedDt = fixedDt;
    // 0 frames per second: the browser's animation frame paces the loop. The last argument keeps this
    // call's caller from going on, with its stack left in place.
    emscripten_set_main_loop(OneAnimationFrame, 0, 1);
}

}  // namespace fh
