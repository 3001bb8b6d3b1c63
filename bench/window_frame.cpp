// One whole frame in the real window at 540×960 (input, the game's frame, GL drawing and the swap, vsync
// off), on the menu and on the level screen with the bottle at the start. Needs a display; under
// xvfb-run the GL is Mesa's software renderer.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "bench/AnonMemory.h"
#include "bench/GameDriving.h"
#include "engine/app/Application.h"
#include "engine/app/Window.h"
#include "engine/core/Log.h"
#include "game/boot/GameLauncher.h"
#include "game/flow/GameDataManager.h"

namespace {

struct WindowGame {
    std::unique_ptr<engine::Application> app;
    engine::UITap taps;
    bool atMenu = false;

    WindowGame() {
        if (!engine::Window::DisplayProblem().empty()) {
            return;
        }
        const auto data = std::filesystem::temp_directory_path() / "upright-bench-window";
        std::filesystem::remove_all(data);
        setenv("UPRIGHT_DATA_DIR", data.c_str(), 1);
        engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
        engine::ApplicationSettings settings;
        settings.window.vsync = false;
        settings.window.resizable = false;
        settings.audio.nullDevice = true;
        app = std::make_unique<engine::Application>(settings);
        if (app->IsHeadless()) {
            return;
        }
        app->GetRuntime().AddSystem(&taps);
        upright::GameLauncher::Launch("android");
        atMenu = bench::ToMenu([this] { app->RunFrame(); });
        // UPRIGHT_BENCH_LEVEL picks the level the level frame is measured on (default the first).
        if (const char* level = std::getenv("UPRIGHT_BENCH_LEVEL")) {
            upright::GameDataManager::Instance()->SaveLevel(std::atoi(level));
        }
    }
    ~WindowGame() {
        if (app && !app->IsHeadless()) {
            upright::GameLauncher::Shutdown();
            app->GetRuntime().RemoveSystem(&taps);
        }
    }
    WindowGame(const WindowGame&) = delete;
    WindowGame& operator=(const WindowGame&) = delete;

    // Built on the first call, so no window opens until a benchmark here runs, and kept until the
    // program exits.
    static WindowGame& Get() {
        static WindowGame game;
        return game;
    }
};

void BM_WindowMenuFrame(benchmark::State& state) {
    WindowGame& game = WindowGame::Get();
    if (!game.atMenu) {
        state.SkipWithError("no window, or the menu never took a tap");
        return;
    }
    for (auto _ : state) {
        game.app->RunFrame();
    }
    // A rate counter is divided by elapsed time: 120 iterations in 2 seconds show as 60.
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
// Wall-clock time is used because waiting in the driver or the swap does not count as CPU time.
BENCHMARK(BM_WindowMenuFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WindowLevelFrame(benchmark::State& state) {
    WindowGame& game = WindowGame::Get();
    bench::AnonymousPeak memory;
    if (!game.atMenu || !bench::ToLevel(game.taps, [&] {
            game.app->RunFrame();
            memory.Take();
        })) {
        state.SkipWithError("no level screen with a built level to measure");
        return;
    }
    for (auto _ : state) {
        game.app->RunFrame();
        if (memory.Due()) {
            state.PauseTiming();
            memory.Take();
            state.ResumeTiming();
        }
    }
    // The peak from the level's build on: with the render device here, without it in the other bench.
    state.counters["anon MB peak"] = memory.peak;
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] =
        static_cast<double>(game.app->GetRenderSystem().Device().Stats().drawCalls);
}
BENCHMARK(BM_WindowLevelFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
