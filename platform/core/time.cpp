/*
 * Reads and sets the clock that detail::Clock() picks at each call, so values switch source when
 * an engine starts or ends.
 */
#include "platform/core/time.h"

#include "platform/core/engine.h"

namespace fh {

namespace detail {
TimeState* g_engineClock = nullptr;
TimeState& OutsideClock() { return CurrentState<TimeState>(); }
}  // namespace detail

float Time::unscaledDeltaTime() { return static_cast<float>(detail::Clock().unscaledDeltaTime); }
// At 131072 seconds a float moves in steps of 1/64, too coarse for short intervals.
float Time::time() { return static_cast<float>(detail::Clock().time); }
double Time::timeAsDouble() { return detail::Clock().time; }
double Time::realtimeSinceStartup() { return detail::Clock().realtime; }
std::int64_t Time::frameCount() { return detail::Clock().frameCount; }
float Time::timeScale() { return detail::Clock().timeScale; }
// A negative scale is stored as 0.
void Time::SetTimeScale(float scale) { detail::Clock().timeScale = scale < 0.f ? 0.f : scale; }
bool Time::inFixedStep() { return detail::Clock().inFixedStep; }

}  // namespace fh
