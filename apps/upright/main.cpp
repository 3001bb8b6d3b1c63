// upright: the game in a window (or headless with --null-render / UPRIGHT_NULL_RENDER=1).
#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>

#include "apps/upright/ShotOnSignal.h"
#include "apps/upright/SpaceKick.h"
#include "engine/app/AdOverlay.h"
#include "engine/app/Application.h"
#include "engine/app/Window.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/host/DesktopHost.h"
#include "engine/host/Host.h"
#include "engine/platform/Paths.h"
#include "engine/ui/UITap.h"
#include "game/boot/GameLauncher.h"
#include "game/core/CoreUtils.h"
#include "game/flow/GameDataManager.h"
#include "game/flow/GameJournal.h"

namespace {
// Command-line values with their defaults. The strings that default to empty mean "not given", and
// main or InstallHost tests most of them for that before acting.
struct Options {
    bool nullRender = false;
    bool nullAudio = false;
    bool fullscreen = false;
    // The parser accepts only 0 and up, so -1 can only mean the option was not given. It is handed
    // to Application::Run as it is.
    std::int64_t frames = -1;
    std::string nativeManager = "android";
    std::string logFile;
    std::string dataDir;
    bool journal = false;
    bool quitAtMenu = false;
    std::string shotDir;
    std::string ads = "unfilled";
    // Read only when ads is "watched"; with "unfilled" it has no effect.
    float adSeconds = 1.5f;
    std::string adSim;
    std::string strategyUrl;
    std::string gifUrl;
    // Level 0 is a valid request, so "not given" is -1 and main tests for >= 0.
    int recordLevel = -1;
};

// The desktop host with the ad networks the options ask for; throws std::invalid_argument for bad ones.
void InstallHost(const Options& options) {
    engine::DesktopHostSettings settings;
    // These values are set first because they are passed on to the --ad-sim parsing below.
    // "unfilled" changes nothing and leaves the defaults of the settings struct.
    if (options.ads == "watched") {
        settings.ads.fillRate = 1;
        settings.ads.videoSeconds = options.adSeconds;
    }
    const std::string& sim = options.adSim;
    // An equals sign decides how the text is read: "fill=1,load=0.5" is parsed as pairs, while
    // "ads.json" is opened as a file. A path that contains '=' therefore counts as pairs. Empty
    // text also takes the pairs branch, so running without --ad-sim never tries to open a file.
    settings.ads = sim.find('=') == std::string::npos && !sim.empty()
                       ? engine::AdSimSettings::FromFile(sim, settings.ads)
                       : engine::AdSimSettings::FromOptions(sim, settings.ads);
    engine::Host::Install(std::make_unique<engine::DesktopHost>(settings));
    // An empty URL leaves the configured value alone instead of overriding it with nothing.
    if (!options.strategyUrl.empty()) {
        upright::CoreUtils::OverrideConfigValue("StrategyUrl", options.strategyUrl);
    }
    if (!options.gifUrl.empty()) {
        upright::CoreUtils::OverrideConfigValue("GifAdUrl", options.gifUrl);
    }
}

// Saves the record level before the boot reads it; false (logged) when the level table has no such level.
bool SaveRecordLevel(int level) {
    upright::GameDataManager* data = upright::GameDataManager::Instance();
    // The last level itself is accepted: with a MaxLevel of 50, 50 is saved and 51 is refused.
    // Negative levels do not get here, since main calls this only for 0 and up.
    if (level > data->MaxLevel()) {
        engine::Log::Error("upright: --record-level " + std::to_string(level) + " is past the last level " +
                           std::to_string(data->MaxLevel()));
        return false;
    }
    data->SaveLevel(level);
    return true;
}
} // namespace

int main(int argc, char** argv) {
    // Taken before anything else so that the start-up time given to the journal also covers option
    // parsing, the checks and the construction of the application.
    const auto processStart = std::chrono::steady_clock::now();
    CLI::App cli{
        "Upright: tap to kick the bottle and land it upright.\n"
        "Mouse clicks and touches tap, Space kicks, arrows move the focus and Enter presses it, Escape asks\n"
        "to quit, F11 toggles fullscreen. A game controller: A kicks or presses, the d-pad moves, B is "
        "back.\n"
        "Saved state lives in $XDG_DATA_HOME/upright (UPRIGHT_DATA_DIR or --data-dir overrides it)."};
    Options options;
    cli.add_flag("--null-render", options.nullRender,
                 "Open no window; draw with the null renderer (also UPRIGHT_NULL_RENDER=1)");
    cli.add_flag("--null-audio", options.nullAudio, "Play no sound (also UPRIGHT_NULL_AUDIO=1)");
    cli.add_flag("--fullscreen", options.fullscreen, "Start fullscreen (F11 toggles)");
    cli.add_option("--frames", options.frames, "Quit after this many frames")
        ->check(CLI::Range(std::int64_t{0}, std::numeric_limits<std::int64_t>::max()));
    cli.add_option("--native-manager", options.nativeManager,
                   "Native interfaces the game talks to: android (the host), ios or debug")
        ->check(CLI::IsMember({"android", "ios", "debug"}));
    cli.add_option("--log-file", options.logFile, "Also append the log to this file");
    cli.add_option("--data-dir", options.dataDir, "Keep the saved state in this folder");
    cli.add_flag("--journal", options.journal,
                 "Log the windows shown, the game state, the kicks and where each control sits on screen");
    cli.add_flag("--quit-at-menu", options.quitAtMenu,
                 "Quit on the first frame the menu takes a tap (start-up timing)");
    cli.add_option("--shot-dir", options.shotDir,
                   "On each SIGUSR1 save the frame as DIR/shot-N.png (logged as \"upright: shot saved\")");
    cli.add_option("--ads", options.ads,
                   "Shorthand for the simulated ad networks: unfilled (no ad), or watched (every ad "
                   "fills, a video's countdown lasts --ad-seconds)")
        ->check(CLI::IsMember({"unfilled", "watched"}));
    cli.add_option("--ad-seconds", options.adSeconds, "How long a video's countdown lasts with --ads watched")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--ad-sim", options.adSim,
                   "The simulated ad networks: a JSON settings file, or key=value pairs such as "
                   "fill=1,load=0.5,video=5,watch=end|early,fail=nofill:3+network:1,seed=7 "
                   "(also interstitial, early, cache-age)");
    cli.add_option("--strategy-url", options.strategyUrl,
                   "Download the ad strategy from this server (ends with /) instead of AppConfig.json's");
    cli.add_option("--gif-url", options.gifUrl,
                   "Download the cross-promotion list from this server (ends with /) instead of the "
                   "configured one");
    cli.add_option("--record-level", options.recordLevel,
                   "Debug: save this level as the player's record before the boot, to see a later level "
                   "position (kept in the saved state)")
        ->check(CLI::NonNegativeNumber);
    // This macro returns from main on a parse error and also for --help, so nothing below runs in
    // those cases.
    CLI11_PARSE(cli, argc, argv);

    if (const std::string problem = engine::Paths::AssetsProblem(); !problem.empty()) {
        std::fprintf(stderr, "upright: %s\n", problem.c_str());
        return 2;
    }
    // Either the flag or the environment variable is enough. The display is checked only when a
    // window is wanted, so headless runs work on machines without one.
    const bool headless = options.nullRender || engine::Application::NullRenderFromEnvironment();
    if (!headless) {
        if (const std::string problem = engine::Window::DisplayProblem(); !problem.empty()) {
            std::fprintf(
                stderr, "upright: %s; start it in a desktop session, under xvfb-run, or with --null-render\n",
                problem.c_str());
            return 2;
        }
    }
    try {
        // Bad ad settings surface here as std::invalid_argument and end the program with a message
        // and status 2. Other exception types are not caught.
        InstallHost(options);
    } catch (const std::invalid_argument& error) {
        std::fprintf(stderr, "upright: %s\n", error.what());
        return 2;
    }
    engine::DesktopHost::SetCommandLine(argc, argv); // what the host's "rebootApp" starts again
    if (!options.dataDir.empty()) {
        // The final 1 overwrites an existing value, so --data-dir wins over the environment. It
        // has to be set before SaveRecordLevel and the launch touch the saved state.
        setenv("UPRIGHT_DATA_DIR", options.dataDir.c_str(), 1);
    }
    // Declared outside the block below so that it outlives the application, and lines logged
    // during its teardown can still reach the file.
    const engine::ScopedLogFile logFile(options.logFile);

    int status = 0;
    {
        engine::ApplicationSettings settings;
        settings.nullRender = options.nullRender;
        settings.audio.nullDevice = options.nullAudio;
        settings.window.fullscreen = options.fullscreen;
        engine::Application app(settings);
        // The display check passed, yet the application came up headless. Since a window was asked
        // for, this ends with status 2 instead of playing on unseen.
        if (!headless && app.IsHeadless()) {
            std::fprintf(stderr, "upright: cannot open a window on this display (see the warning above); "
                                 "--null-render runs without one\n");
            status = 2;
        } else {
            // The runtime is given raw pointers to these locals. They are declared after app and
            // so are destroyed before it, which is why each is removed by hand at the end.
            // SpaceKick keeps a reference to taps, so taps must be declared first.
            engine::UITap taps;
            SpaceKick spaceKick(taps);
            upright::GameJournal journal(options.journal ? upright::GameJournal::Detail::Full
                                                         : upright::GameJournal::Detail::MenuOnly,
                                         processStart);
            if (options.quitAtMenu) {
                journal.SetOnMenuInteractive([] { engine::Input::FeedQuit(); });
            }
            engine::Runtime& runtime = app.GetRuntime();
            // In a window the player closes the simulated ads; headless they play out on the clock.
            engine::AdOverlay adOverlay;
            // Asks the application, not the local flag, for the mode it really came up in.
            if (!app.IsHeadless()) {
                runtime.AddSystem(&adOverlay);
            }
            // SpaceKick must be registered ahead of the taps, so keep these two calls in this
            // order.
            runtime.AddSystem(&spaceKick);
            runtime.AddSystem(&taps);
            runtime.AddSystem(&journal);
            std::unique_ptr<ShotOnSignal> shots;
            if (!options.shotDir.empty()) {
                // Constructing this installs the SIGUSR1 handler. Without --shot-dir no handler is
                // installed here, and the signal's default action ends the process.
                shots = std::make_unique<ShotOnSignal>(app.GetRenderSystem(), options.shotDir);
                runtime.AddSystem(shots.get());
            }
            // The record must be saved before Launch, because the boot reads it. When
            // --record-level was not given, the first test fails and SaveRecordLevel is not
            // called. When the level is refused, the game is neither launched nor run, but the
            // cleanup below still happens.
            if (options.recordLevel >= 0 && !SaveRecordLevel(options.recordLevel)) {
                status = 2;
            } else {
                upright::GameLauncher::Launch(options.nativeManager);
                const std::int64_t ran = app.Run(options.frames);
                engine::Log::Info("upright: ran " + std::to_string(ran) + " frames");
            }
            // Also reached when the launch was skipped. The game is shut down while the
            // application and the systems registered above still exist.
            upright::GameLauncher::Shutdown();
            // shots is null without --shot-dir, so there is nothing to remove then.
            if (shots) {
                runtime.RemoveSystem(shots.get());
            }
            runtime.RemoveSystem(&journal);
            runtime.RemoveSystem(&taps);
            runtime.RemoveSystem(&spaceKick);
            // This also runs headless, where the overlay was never added, so RemoveSystem has to
            // accept a system it does not hold.
            runtime.RemoveSystem(&adOverlay);
        }
    }
    // Still 0 after a run, whatever number of frames it lasted; 2 when no window opened or the
    // record level was refused.
    return status;
}
