#include "apps/upright-sim/LevelReplay.h"

#include <cstdio>
#include <fmt/format.h>
#include <sys/wait.h>
#include <unistd.h>

#include "apps/upright-sim/BootedSession.h"
#include "apps/upright-sim/ForkedRun.h"
#include "apps/upright-sim/LevelSession.h"
#include "apps/upright-sim/ProofSettings.h"
#include "apps/upright-sim/ReplayJson.h"
#include "apps/upright-sim/TapPlan.h"
#include "apps/upright-sim/TapPlayer.h"
#include "engine/core/Log.h"

namespace upright::sim {

namespace {

// Boots a world here, then replays in a forked copy of it; the copy's exit status.
int ReplayWarm(const SimOptions& options) {
    auto booted = std::make_unique<LevelSession>(-1, options.seed);
    booted->Boot();
    KeepBootedSession(std::move(booted));
    SimOptions child = options;
    child.warmStart = false;
    const int pid = ForkWorld([&] { return RunLevelReplay(child); }, STDOUT_FILENO, STDERR_FILENO);
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) {
        fmt::print("{}\n", ErrorJson("the warm copy could not run"));
        return 3;
    }
    return WEXITSTATUS(status);
}

} // namespace

int RunLevelReplay(const SimOptions& options) {
    // Standard output is the replay; the log stays on standard error, warnings and worse only.
    engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
    if (options.warmStart) {
        return ReplayWarm(options);
    }
    std::function<void(const StepSample&)> observe;
    if (!options.resultOnly) {
        observe = [](const StepSample& sample) { fmt::print("{}\n", StepJson(sample)); };
    }
    std::unique_ptr<LevelSession> fresh;
    std::string error;
    LevelSession* started = StartLevelSession(options.level, options.seed, fresh, error, observe);
    if (started == nullptr) {
        fmt::print("{}\n", ErrorJson(error));
        return 3;
    }
    LevelSession& session = *started;
    PlayResult result;
    if (options.jointDraw >= 0) {
        // The plan is read from a play of the taps as given, in a copy, so this world plays only the draw.
        std::optional<TapPlan> plan;
        const auto text = RunForked([&] {
            PlayResult ignored;
            session.SetStepListener({});
            return RecordTapPlan(session, options.taps, options.settleSeconds, ignored).Encode();
        });
        if (text) {
            plan = TapPlan::Decode(*text);
        }
        if (!plan) {
            fmt::print("{}\n", ErrorJson("the taps as given could not be played"));
            return 3;
        }
        const auto offsets =
            DrawOffsets(static_cast<std::uint64_t>(options.jointDraw), options.taps.size(), TAP_SLACK);
        result = PlayTapPlan(session, *plan, offsets, options.settleSeconds, observe);
    } else {
        result = PlayTaps(session, options.taps, options.settleSeconds);
    }
    fmt::print("{}\n", ResultJson(result));
    std::fflush(stdout);
    return 0;
}

} // namespace upright::sim
