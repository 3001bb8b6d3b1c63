#include "apps/upright-sim/LevelReplay.h"

#include <cstdio>
#include <fmt/format.h>

#include "apps/upright-sim/ForkedRun.h"
#include "apps/upright-sim/LevelSession.h"
#include "apps/upright-sim/ProofSettings.h"
#include "apps/upright-sim/ReplayJson.h"
#include "apps/upright-sim/TapPlan.h"
#include "apps/upright-sim/TapPlayer.h"
#include "engine/core/Log.h"

namespace upright::sim {

int RunLevelReplay(const SimOptions& options) {
    // Standard output is the replay; the log stays on standard error, warnings and worse only.
    engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
    std::function<void(const StepSample&)> observe;
    if (!options.resultOnly) {
        observe = [](const StepSample& sample) { fmt::print("{}\n", StepJson(sample)); };
    }
    LevelSession session(options.level, options.seed);
    session.SetStepListener(observe);
    if (!session.Start()) {
        fmt::print("{}\n", ErrorJson(session.Error()));
        return 3;
    }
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
