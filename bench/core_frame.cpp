// Cost of the runtime's per-frame walk over components that do nothing.
#include <benchmark/benchmark.h>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"

namespace {

// The three empty overrides leave nothing but the cost of reaching each component, so whatever
// time a frame takes belongs to the runtime.
class Idle : public engine::Component {
public:
    void Update() override {}
    void LateUpdate() override {}
    void FixedUpdate() override {}
};

void BM_FrameWithIdleComponents(benchmark::State& state) {
    engine::LogCapture quiet;
    engine::Runtime runtime(std::make_unique<engine::VirtualClock>());
    const int count = static_cast<int>(state.range(0));
    // Arg(10000) makes 1,000 objects with 10 components each. Keep the argument a multiple of 10:
    // the division drops a remainder, while the counter below still divides by the full count.
    for (int i = 0; i < count / 10; ++i) {
        engine::GameObject& object = engine::GameObject::Create("Object");
        for (int c = 0; c < 10; ++c) {
            object.AddComponent<Idle>();
        }
    }
    // One untimed step keeps first-frame work out of the measurement.
    runtime.Step(1.0 / 60.0);
    for (auto _ : state) {
        runtime.Step(1.0 / 60.0);
    }
    // The rate is component visits per second and kInvert flips it into seconds per visit: 1,000
    // frames in 0.1 s are 1e7 / 0.1 = 1e8, inverted 1e-8, shown as 10n.
    state.counters["ns_per_component"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(BM_FrameWithIdleComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);
