#pragma once
#include <cstdint>

namespace fh {

/// The game clock. Scaled time drives every wait, delayed call and delayed destruction.
class Time {
public:
    /// Scaled duration of this frame (inside a physics step: the fixed step).
    static inline float deltaTime();
    static float unscaledDeltaTime();
    /// Scaled time since the engine started.
    static float time();
    static double timeAsDouble();
    /// Real seconds since the engine started, unaffected by the time scale.
    static double realtimeSinceStartup();
    static float fixedDeltaTime() { return 0.02f; }
    static std::int64_t frameCount();
    static float timeScale();
    static void SetTimeScale(float scale);
    static bool inFixedStep();
};

namespace detail {
struct TimeState {
    double time = 0;
    double realtime = 0;
    double deltaTime = 0;
    double unscaledDeltaTime = 0;
    std::int64_t frameCount = 0;
    float timeScale = 1;
    bool inFixedStep = false;
};
/// The clock of the engine that is current, set as it starts and cleared as it ends; null outside an engine.
extern TimeState* g_engineClock;
/// The clock kept for the process while no engine runs.
TimeState& OutsideClock();
/// The current engine's clock (each engine starts at zero), or one kept while no engine runs. Read by nearly
/// every component every frame, so it is a pointer read rather than a search of the engine's states.
inline TimeState& Clock() { return g_engineClock ? *g_engineClock : OutsideClock(); }
}  // namespace detail

inline float Time::deltaTime() {
    const auto& c = detail::Clock();
    return c.inFixedStep ? fixedDeltaTime() : static_cast<float>(c.deltaTime);
}

}  // namespace fh
