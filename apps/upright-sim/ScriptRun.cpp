#include "apps/upright-sim/ScriptRun.h"

#include <chrono>
#include <fmt/format.h>
#include <memory>

#include "apps/upright-sim/PlayScript.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "game/boot/GameLauncher.h"
#include "game/flow/GameJournal.h"

namespace upright::sim {

int RunScript(int argc, char** argv, const SimOptions& options) {
    const auto start = std::chrono::steady_clock::now();
    std::string error;
    const auto script = PlayScript::Parse(PlayScript::Source(options.script), error);
    if (!script) {
        fmt::print(stderr, "upright-sim: {}\n", error);
        return 2;
    }
    std::unique_ptr<engine::FileLogSink> fileSink;
    if (!options.logFile.empty()) {
        fileSink = std::make_unique<engine::FileLogSink>(options.logFile);
        engine::Log::AddSink(fileSink.get());
    }

    const auto now = engine::SystemClock().UnixMilliseconds();
    engine::HeadlessRunner runner(now +
                                  static_cast<std::int64_t>(options.clockOffsetHours * 3600.0 * 1000.0));
    GameJournal journal(GameJournal::Detail::Full, start);
    runner.GetRuntime().AddSystem(&journal);
    GameLauncher::Launch(argc, argv, options.nativeManager);
    const bool played = RunPlayScript(runner, *script);
    GameLauncher::Shutdown();
    runner.GetRuntime().RemoveSystem(&journal);
    if (fileSink) {
        engine::Log::RemoveSink(fileSink.get());
    }
    return played ? 0 : 1;
}

} // namespace upright::sim
