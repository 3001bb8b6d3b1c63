// upright-sim: runs the game without a window on a virtual clock, for CI, tests and the level verifier.
#include <CLI/CLI.hpp>

#include <chrono>
#include <memory>

#include "apps/upright-sim/ScriptMode.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/host/HostSignals.h"
#include "game/boot/GameLauncher.h"

int main(int argc, char** argv) {
    ScriptMode scriptMode(std::chrono::steady_clock::now());
    CLI::App app{"Upright headless runner: runs the game on a virtual clock without a window and exits."};
    std::int64_t frames = -1;
    double seconds = -1;
    std::string logFile;
    double clockOffsetHours = 0;
    std::string nativeManager = "android";
    std::int64_t lowMemoryFrame = -1;
    app.add_option("--frames", frames, "Number of frames to run");
    app.add_option("--seconds", seconds, "Seconds of virtual time to run");
    app.add_option("--log-file", logFile, "Also append the log to this file");
    app.add_option("--clock-offset-hours", clockOffsetHours,
                   "Start the virtual wall clock this many hours from now");
    app.add_option("--native-manager", nativeManager,
                   "Native interfaces the game talks to: android (the host), ios or debug")
        ->check(CLI::IsMember({"android", "ios", "debug"}));
    app.add_option("--low-memory-at-frame", lowMemoryFrame, "Signal low memory after this many frames");
    scriptMode.AddOptions(app);
    CLI11_PARSE(app, argc, argv);
    if (scriptMode.Requested() && !scriptMode.Prepare()) {
        return 2;
    }
    if (frames < 0 && seconds < 0) {
        frames = 1;
    }

    std::unique_ptr<engine::FileLogSink> fileSink;
    if (!logFile.empty()) {
        fileSink = std::make_unique<engine::FileLogSink>(logFile);
        engine::Log::AddSink(fileSink.get());
    }

    const auto now = engine::SystemClock().UnixMilliseconds();
    engine::HeadlessRunner runner(now + static_cast<std::int64_t>(clockOffsetHours * 3600.0 * 1000.0));
    upright::GameLauncher::Launch(argc, argv, nativeManager);

    if (scriptMode.Requested()) {
        const bool played = scriptMode.Run(runner);
        upright::GameLauncher::Shutdown();
        if (fileSink) {
            engine::Log::RemoveSink(fileSink.get());
        }
        return played ? 0 : 1;
    }

    std::int64_t ran = 0;
    if (lowMemoryFrame >= 0 && (frames < 0 || lowMemoryFrame < frames)) {
        ran += runner.Run(lowMemoryFrame, seconds);
        engine::HostSignals::PostLowMemory();
    }
    ran += runner.Run(frames < 0 ? -1 : frames - ran, seconds < 0 ? -1 : seconds - ran / 60.0);
    engine::Log::Info("upright-sim: ran " + std::to_string(ran) + " frames");

    upright::GameLauncher::Shutdown();
    if (fileSink) {
        engine::Log::RemoveSink(fileSink.get());
    }
    return 0;
}
