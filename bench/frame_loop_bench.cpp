// Cost of the frame loop itself: many objects, one component each, no physics.
#include <benchmark/benchmark.h>

#include "platform/core/engine.h"

namespace {

class Spinner : public fh::Component {
    AUTHORED(Spinner, speed)
public:
    float speed = 90.f;
    // At 90 a second and a 1/60 s frame, this turns each object by 1.5 about z.
    void Update() override { transform().Rotate(0, 0, speed * fh::Time::deltaTime()); }
};

void BM_FrameWithObjects(benchmark::State& state) {
    fh::Engine engine;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i)
        engine.CreateObject("spinner")->AddComponent<Spinner>();
    // One frame runs untimed, so work done only on the new objects' first frame stays out of the
    // figure.
    engine.Frame(1.0 / 60.0);
    for (auto _ : state) engine.Frame(1.0 / 60.0);
    state.SetLabel(std::to_string(n) + " objects");
}
BENCHMARK(BM_FrameWithObjects)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
