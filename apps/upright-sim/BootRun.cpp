/*
 * Launches the game on a headless runner and steps it until the asked frames or seconds are used
 * up, in two stretches when a low-memory signal has to arrive partway. With neither limit set it
 * runs a single frame.
 */
#include "apps/upright-sim/BootRun.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/host/DesktopHost.h"
#include "engine/host/HostSignals.h"
#include "game/boot/GameLauncher.h"

namespace upright::sim {

int RunBoot(int argc, char** argv, const SimOptions& options) {
    std::int64_t frames = options.frames;
    const double seconds = options.seconds;
    if (frames < 0 && seconds < 0) {
        frames = 1;
    }
    const engine::ScopedLogFile logFile(options.logFile);

    engine::HeadlessRunner runner(WallClockStart(options));
    engine::DesktopHost::SetCommandLine(argc, argv); // what the host's "rebootApp" starts again
    GameLauncher::Launch(options.nativeManager);

    std::int64_t ran = 0;
    if (options.lowMemoryFrame >= 0 && (frames < 0 || options.lowMemoryFrame < frames)) {
        ran += runner.Run(options.lowMemoryFrame, seconds);
        engine::HostSignals::PostLowMemory();
    }
    // The first stretch is taken off both limits, at 60 frames a second: 100 frames with the
    // signal at 40 leave 60.
    ran += runner.Run(frames < 0 ? -1 : frames - ran, seconds < 0 ? -1 : seconds - ran / 60.0);
    engine::Log::Info("upright-sim: ran " + std::to_string(ran) + " frames");

    GameLauncher::Shutdown();
    return 0;
}

} // namespace upright::sim
