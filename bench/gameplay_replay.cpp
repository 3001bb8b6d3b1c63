// A stored proof replayed from a fresh start (levels 0, 99 and 199), headless as upright-sim plays it:
// how many times faster than real time the play runs (goal: at least 5,000), how its wall time compares
// with the Bullet steps inside it (goal: at most 3 times, read from the physics world's own step timers),
// and the wall time per game second in the last tenth of the level against the first tenth (goal: within
// 15 %; the deciding frame is left out of both). Each level runs in a forked copy of the process, so every
// replay starts from a fresh boot; only the play is timed, from the first frame after the build to the win.
// Like upright-sim's parent, this process first does once what every child would otherwise do in its play
// (finds the assets folder, parses the templates, loads the font), so a walker's first spawn instantiates a
// parsed character instead of parsing it mid-play.
#include <benchmark/benchmark.h>

#include <chrono>
#include <sstream>
#include <string>
#include <vector>

#include "apps/upright-sim/BootedSession.h"
#include "apps/upright-sim/ForkedRun.h"
#include "apps/upright-sim/LevelSession.h"
#include "apps/upright-sim/SimOptions.h"
#include "apps/upright-sim/SolutionsFile.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

using namespace upright;
using namespace upright::sim;

struct PlayTimes {
    bool won = false;
    double gameSeconds = 0;
    double wallSeconds = 0;
    double bulletSeconds = 0;
    // Wall seconds per game second over the first and the last tenth of the play.
    double firstTenth = 0;
    double lastTenth = 0;
};

// One frame of the play; kept out of line so a profile can collect the play alone
// (valgrind --tool=callgrind --toggle-collect='*PlayFrame*').
[[gnu::noinline]] void PlayFrame(LevelSession& session) {
    session.Frame();
}

// Plays the taps frame by frame, timing each frame, in this (forked) process.
PlayTimes Play(int level, const std::vector<double>& taps, double settleSeconds) {
    PlayTimes times;
    LevelSession session(level, 0);
    if (!session.Start()) {
        return times;
    }
    engine::PhysicsWorld* physics = engine::PhysicsWorld::Current();
    const double bulletBefore = physics ? physics->LastStepStats().backendSecondsSum : 0;
    struct Frame {
        double time;
        double wall;
    };
    std::vector<Frame> frames;
    frames.reserve(8192);
    std::size_t next = 0;
    const double end = (taps.empty() ? 0 : taps.back()) + settleSeconds;
    while (!session.Ended() && session.LevelTime() < end) {
        while (next < taps.size() && taps[next] <= session.LevelTime() + 1e-9) {
            session.Tap();
            ++next;
        }
        const auto began = std::chrono::steady_clock::now();
        PlayFrame(session);
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        frames.push_back({session.LevelTime(), wall});
        times.wallSeconds += wall;
    }
    times.won = session.State() == GameState::Win;
    times.gameSeconds = session.LevelTime();
    times.bulletSeconds = (physics ? physics->LastStepStats().backendSecondsSum : 0) - bulletBefore;
    // The deciding frame (the win: its event, sound and screens) is one-off work, not a cost per second.
    if (!frames.empty()) {
        frames.pop_back();
    }
    const double tenth = (frames.empty() ? 0 : frames.back().time) / 10;
    const double lastStart = (frames.empty() ? 0 : frames.back().time) - tenth;
    double first = 0;
    double last = 0;
    for (const Frame& frame : frames) {
        first += frame.time <= tenth ? frame.wall : 0;
        last += frame.time > lastStart ? frame.wall : 0;
    }
    times.firstTenth = tenth > 0 ? first / tenth : 0;
    times.lastTenth = tenth > 0 ? last / tenth : 0;
    return times;
}

void BM_ReplayLevel(benchmark::State& state) {
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    const int level = static_cast<int>(state.range(0));
    std::string error;
    const auto file = ReadSolutions(SolutionsPath(""), error);
    if (!file || !file->levels.contains(level)) {
        state.SkipWithError(("no stored solution: " + error).c_str());
        return;
    }
    const std::vector<double> taps = file->levels.at(level).taps;
    static const bool prepared = (PrepareForChildren(), true);
    (void)prepared;
    PlayTimes times;
    for (auto _ : state) {
        const auto text = RunForked([&] {
            const PlayTimes played = Play(level, taps, SimOptions().settleSeconds);
            std::ostringstream out;
            out.precision(17);
            out << played.won << ' ' << played.gameSeconds << ' ' << played.wallSeconds << ' '
                << played.bulletSeconds << ' ' << played.firstTenth << ' ' << played.lastTenth;
            return out.str();
        });
        std::istringstream in(text.value_or(""));
        if (!(in >> times.won >> times.gameSeconds >> times.wallSeconds >> times.bulletSeconds >>
              times.firstTenth >> times.lastTenth) ||
            !times.won) {
            state.SkipWithError("the stored solution did not win");
            return;
        }
        state.SetIterationTime(times.wallSeconds);
    }
    state.counters["x real time"] = times.gameSeconds / times.wallSeconds;
    state.counters["play / bullet"] = times.wallSeconds / times.bulletSeconds;
    state.counters["last / first tenth"] = times.lastTenth / times.firstTenth;
    state.counters["us per game s"] = times.wallSeconds / times.gameSeconds * 1e6;
    state.SetLabel("level " + std::to_string(level) + ", " + std::to_string(times.gameSeconds) + " game s");
}
BENCHMARK(BM_ReplayLevel)
    ->Arg(0)
    ->Arg(99)
    ->Arg(199)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
