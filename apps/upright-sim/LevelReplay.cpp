/*
 * Plays a given list of taps on one level and prints the outcome as JSON lines, with the result
 * line last so that a caller can read just that one.
 */
#include "apps/upright-sim/LevelReplay.h"

#include <cstdio>
#include <fmt/format.h>

#include "apps/upright-sim/LevelSession.h"
#include "apps/upright-sim/ReplayJson.h"
#include "apps/upright-sim/TapPlayer.h"
#include "engine/core/Log.h"

namespace upright::sim {

int RunLevelReplay(const SimOptions& options) {
    // Standard output is the replay; the log stays on standard error, warnings and worse only.
    engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
    LevelSession session(options.level, options.seed);
    if (!options.resultOnly) {
        // Set before Start, because the session reports steps from the moment the level starts, so
        // those of the build frames are printed too.
        session.SetStepListener([](const StepSample& sample) { fmt::print("{}\n", StepJson(sample)); });
    }
    if (!session.Start()) {
        fmt::print("{}\n", ErrorJson(session.Error()));
        return 3;
    }
    const PlayResult result = PlayTaps(session, options.taps, options.settleSeconds);
    fmt::print("{}\n", ResultJson(result));
    std::fflush(stdout);
    return 0;
}

} // namespace upright::sim
