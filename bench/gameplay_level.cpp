// The game's own loop on real levels, headless (null render and audio): one frame of a six-room level with
// the bottle in flight (goal: at most 1 ms), the replay speed of a solved level in game seconds per wall
// second (goal: at least 500), and a level build from SetUpWorld() to the bottle standing on its spawn
// point (goal: at most 100 ms). One world boots for the whole program, as the game does.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "apps/upright-sim/LevelSession.h"
#include "apps/upright-sim/SimOptions.h"
#include "apps/upright-sim/SolutionsFile.h"
#include "apps/upright-sim/TapPlayer.h"
#include "engine/core/Log.h"
#include "game/data/TableLoader.h"
#include "game/gameplay/BottleControl.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/LevelControl.h"
#include "game/gameplay/RandomRoom.h"

namespace {

using namespace upright;
using namespace upright::sim;

constexpr std::size_t FRAME_LEVEL_ROOMS = 6;

// The booted world, shared by every benchmark (it is never torn down: singletons end with the process).
// The first caller picks the level it starts on.
LevelSession& World(int firstLevel = 0) {
    static LevelSession* session = [firstLevel] {
        engine::Log::SetMinimumLevel(engine::LogLevel::Error);
        auto* made = new LevelSession(firstLevel, 0);
        made->Start();
        return made;
    }();
    return *session;
}

// The first level whose room list has this many rooms, or -1.
int LevelWithRooms(std::size_t rooms) {
    for (const auto& [level, row] : TableLoader<int, Level>::GetTable()) {
        const auto list = TableLoader<int, RandomRoom>::Find(row->room);
        if (list && list->roomList.size() == rooms) {
            return level;
        }
    }
    return -1;
}

void BM_ReplaySolvedLevel(benchmark::State& state) {
    std::string error;
    const auto file = ReadSolutions(SolutionsPath(""), error);
    if (!file || file->levels.empty()) {
        state.SkipWithError(("no stored solution: " + error).c_str());
        return;
    }
    // The longest proof among the first levels: a real play, not a one-tap level.
    auto chosen = file->levels.begin();
    for (auto it = file->levels.begin(); it != file->levels.end() && it->first < 20; ++it) {
        if (it->second.gameSeconds > chosen->second.gameSeconds) {
            chosen = it;
        }
    }
    // Proofs hold from a fresh start, so this runs first, once, on the freshly booted world.
    LevelSession& world = World(chosen->first);
    double gameSeconds = 0;
    double wallSeconds = 0;
    for (auto _ : state) {
        const double start = world.LevelTime();
        const auto began = std::chrono::steady_clock::now();
        const PlayResult result = PlayTaps(world, chosen->second.taps, SimOptions().settleSeconds);
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        gameSeconds += result.time - start;
        if (result.outcome != Outcome::Won) {
            state.SkipWithError("the stored solution no longer wins");
            return;
        }
    }
    state.counters["game s per wall s"] = benchmark::Counter(gameSeconds / wallSeconds);
    state.SetLabel("level " + std::to_string(chosen->first));
}
BENCHMARK(BM_ReplaySolvedLevel)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_FrameInFlight(benchmark::State& state) {
    const int level = LevelWithRooms(FRAME_LEVEL_ROOMS);
    LevelSession& world = World();
    if (level < 0 || !world.Restart(level)) {
        state.SkipWithError("no six-room level to build");
        return;
    }
    long flightFrames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Kick from rest and start again after a loss, so every timed frame has the bottle in the air.
        if (world.Ended()) {
            world.Restart(level);
        }
        if (!world.Sample().inAir) {
            world.Tap();
        }
        state.ResumeTiming();
        world.Frame();
        flightFrames += world.Sample().inAir ? 1 : 0;
    }
    state.counters["in flight"] = benchmark::Counter(static_cast<double>(flightFrames) / state.iterations());
    state.SetLabel("level " + std::to_string(level));
}
BENCHMARK(BM_FrameInFlight)->Unit(benchmark::kMicrosecond);

void BM_LevelBuild(benchmark::State& state) {
    const int level = LevelWithRooms(FRAME_LEVEL_ROOMS);
    LevelSession& world = World();
    if (level < 0 || !world.Restart(level)) {
        state.SkipWithError("no six-room level to build");
        return;
    }
    long frames = 0;
    for (auto _ : state) {
        LevelControl::Instance()->SetUpWorld();
        // Built, and the bottle has stood still on its spawn point for a physics step.
        while (!(LevelControl::Instance()->IsBuilt() && BottleControl::Instance() != nullptr &&
                 !world.Sample().inAir && world.Sample().speed < 0.05f)) {
            world.Frame();
            ++frames;
            if (LevelControl::Instance()->BuildFailed()) {
                state.SkipWithError("the build failed");
                return;
            }
        }
    }
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames) / state.iterations());
    state.SetLabel("level " + std::to_string(level) + ", rooms cached after the first build");
}
BENCHMARK(BM_LevelBuild)->Unit(benchmark::kMillisecond);

} // namespace
