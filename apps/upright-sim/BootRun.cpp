#include "apps/upright-sim/BootRun.h"

#include <memory>

#include "engine/app/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/host/HostSignals.h"
#include "game/boot/GameLauncher.h"

namespace upright::sim {

int RunBoot(int argc, char** argv, const SimOptions& options) {
    std::int64_t frames = options.frames;
    const double seconds = options.seconds;
    if (frames < 0 && seconds < 0) {
        frames = 1;
    }
    std::unique_ptr<engine::FileLogSink> fileSink;
    if (!options.logFile.empty()) {
        fileSink = std::make_unique<engine::FileLogSink>(options.logFile);
        engine::Log::AddSink(fileSink.get());
    }

    const auto now = engine::SystemClock().UnixMilliseconds();
    engine::HeadlessRunner runner(now +
                                  static_cast<std::int64_t>(options.clockOffsetHours * 3600.0 * 1000.0));
    GameLauncher::Launch(argc, argv, options.nativeManager);

    std::int64_t ran = 0;
    if (options.lowMemoryFrame >= 0 && (frames < 0 || options.lowMemoryFrame < frames)) {
        ran += runner.Run(options.lowMemoryFrame, seconds);
        engine::HostSignals::PostLowMemory();
    }
    ran += runner.Run(frames < 0 ? -1 : frames - ran, seconds < 0 ? -1 : seconds - ran / 60.0);
    engine::Log::Info("upright-sim: ran " + std::to_string(ran) + " frames");

    GameLauncher::Shutdown();
    if (fileSink) {
        engine::Log::RemoveSink(fileSink.get());
    }
    return 0;
}

} // namespace upright::sim
