// One frame of the booted game headless (null render and audio, virtual clock) on the menu and on the
// level screen with the bottle standing at the start: every system of the frame, the UI's layout and
// its draw list included, as upright-sim runs it.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "bench/AnonMemory.h"
#include "bench/GameDriving.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "game/boot/GameLauncher.h"

namespace {

// One boot for the process: the menu benchmark runs first, then the level's.
struct HeadlessGame {
    engine::HeadlessRunner runner;
    engine::UITap taps;
    bool atMenu = false;

    HeadlessGame() {
        const auto data = std::filesystem::temp_directory_path() / "upright-bench-screens";
        std::filesystem::remove_all(data);
        setenv("UPRIGHT_DATA_DIR", data.c_str(), 1);
        engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
        runner.GetRuntime().AddSystem(&taps);
        upright::GameLauncher::Launch("android");
        atMenu = bench::ToMenu([this] { Frame(); });
    }
    ~HeadlessGame() {
        upright::GameLauncher::Shutdown();
        runner.GetRuntime().RemoveSystem(&taps);
    }
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;
    void Frame() { runner.Run(1, -1); }

    static HeadlessGame& Get() {
        static HeadlessGame game;
        return game;
    }
};

void BM_MenuFrame(benchmark::State& state) {
    HeadlessGame& game = HeadlessGame::Get();
    if (!game.atMenu) {
        state.SkipWithError("the menu never took a tap");
        return;
    }
    for (auto _ : state) {
        game.Frame();
    }
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond);

void BM_LevelScreenFrame(benchmark::State& state) {
    HeadlessGame& game = HeadlessGame::Get();
    bench::AnonymousPeak memory;
    if (!game.atMenu || !bench::ToLevel(game.taps, [&] {
            game.Frame();
            memory.Take();
        })) {
        state.SkipWithError("no level screen with a built level to measure");
        return;
    }
    for (auto _ : state) {
        game.Frame();
        if (memory.Due()) {
            state.PauseTiming();
            memory.Take();
            state.ResumeTiming();
        }
    }
    // The peak from the level's build on: with the render device here, without it in the other bench.
    state.counters["anon MB peak"] = memory.peak;
}
BENCHMARK(BM_LevelScreenFrame)->Unit(benchmark::kMicrosecond);

} // namespace
