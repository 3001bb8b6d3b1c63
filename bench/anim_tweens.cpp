// Per-frame cost of the tween manager: N float tweens (endless yoyo loops) advanced once per frame, and the
// creation of short tweens as props start them.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/anim/Sequence.h"
#include "engine/anim/TweenManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"

namespace {

void BM_AdvanceTweens(benchmark::State& state) {
    engine::Runtime runtime(std::make_unique<engine::VirtualClock>(0));
    engine::TweenManager manager(runtime);
    // Sized once and never grown, so the addresses the tweens keep stay valid for the whole run.
    std::vector<float> values(static_cast<std::size_t>(state.range(0)));
    for (float& value : values) {
        // The lambdas copy this pointer, as the loop's own reference is gone by the time a tween
        // reads or writes its value.
        float* slot = &value;
        engine::Tween::To([slot] { return *slot; }, [slot](float v) { *slot = v; }, 1.0f, 1.5f)
            .SetEase(engine::Ease::InOutSine)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    for (auto _ : state) {
        manager.OnUpdate();
        benchmark::DoNotOptimize(values.data());
    }
    // Counts tweens, not frames: 50 iterations with 1000 tweens report 50000 items.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AdvanceTweens)->Arg(100)->Arg(1000);

void BM_CreateAndFinishSequence(benchmark::State& state) {
    engine::Runtime runtime(std::make_unique<engine::VirtualClock>(0));
    engine::TweenManager manager(runtime);
    float a = 0;
    float b = 0;
    for (auto _ : state) {
        engine::Sequence sequence = engine::Sequence::Create();
        sequence.Append(engine::Tween::To([&] { return a; }, [&](float v) { a = v; }, 1.0f, 0.5f))
            .Join(engine::Tween::To([&] { return b; }, [&](float v) { b = v; }, 1.0f, 0.25f))
            .AppendCallback([] {});
        // Ends the sequence at once instead of playing it out. The update after it is timed too,
        // so the manager's handling of an ended sequence is part of the result.
        sequence.Kill(true);
        manager.OnUpdate();
    }
}
BENCHMARK(BM_CreateAndFinishSequence);

} // namespace
