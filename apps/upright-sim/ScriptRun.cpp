/*
 * Plays one script through a newly launched game and turns the outcome into the exit status: 0
 * when it played to its end, 1 when a step could not be done, 2 when the script does not read.
 */
#include "apps/upright-sim/ScriptRun.h"

#include <chrono>
#include <fmt/format.h>

#include "apps/upright-sim/PlayScript.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/host/DesktopHost.h"
#include "game/boot/GameLauncher.h"
#include "game/flow/GameJournal.h"

namespace upright::sim {

int RunScript(int argc, char** argv, const SimOptions& options) {
    const auto start = std::chrono::steady_clock::now();
    std::string error;
    // Parsed before the runner exists, so a mistake in the script costs no boot.
    const auto script = PlayScript::Parse(PlayScript::Source(options.script), error);
    if (!script) {
        fmt::print(stderr, "upright-sim: {}\n", error);
        return 2;
    }
    const engine::ScopedLogFile logFile(options.logFile);

    engine::HeadlessRunner runner(WallClockStart(options));
    GameJournal journal(GameJournal::Detail::Full, start);
    // The journal is registered before the launch and removed after the shutdown, so it is in
    // place for both.
    runner.GetRuntime().AddSystem(&journal);
    engine::DesktopHost::SetCommandLine(argc, argv); // what the host's "rebootApp" starts again
    GameLauncher::Launch(options.nativeManager);
    const bool played = RunPlayScript(runner, *script);
    GameLauncher::Shutdown();
    runner.GetRuntime().RemoveSystem(&journal);
    return played ? 0 : 1;
}

} // namespace upright::sim
