// Cost of one event-bus trigger: a no-argument event and a one-argument ad result, with 1, 8 and 64
// listeners. Each trigger copies the listener list (dispatch is re-entrant), so the cost grows with it.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "game/core/EventController.h"

namespace {

struct Result {
    std::string adName;
    int state = 0;
};

struct Listener {
    long calls = 0;
    void OnEvent() { ++calls; }
    void OnResult(const Result& result) { calls += result.state; }
};

void TriggerNoArgument(benchmark::State& state) {
    upright::EventController events;
    std::vector<Listener> listeners(static_cast<std::size_t>(state.range(0)));
    for (Listener& listener : listeners) {
        events.AddEventListener("GAME_OVER", upright::Callback<>(&listener, &Listener::OnEvent));
    }
    for (auto _ : state) {
        events.TriggerEvent("GAME_OVER");
    }
    benchmark::DoNotOptimize(listeners.front().calls);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(TriggerNoArgument)->Arg(1)->Arg(8)->Arg(64);

void TriggerAdResult(benchmark::State& state) {
    upright::EventController events;
    std::vector<Listener> listeners(static_cast<std::size_t>(state.range(0)));
    for (Listener& listener : listeners) {
        events.AddEventListener("get_vit", upright::Callback<const Result&>(&listener, &Listener::OnResult));
    }
    const Result result{"get_vit", 1};
    for (auto _ : state) {
        events.TriggerEvent("get_vit", result);
    }
    benchmark::DoNotOptimize(listeners.front().calls);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(TriggerAdResult)->Arg(1)->Arg(8)->Arg(64);

} // namespace
