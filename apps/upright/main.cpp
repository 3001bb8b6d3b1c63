// upright: the game in a window (or headless with --null-render / UPRIGHT_NULL_RENDER=1).
#include <CLI/CLI.hpp>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "game/boot/GameLauncher.h"

namespace {
// The start scene, the world with its main camera, and the game's boot.
void BootGame(engine::Application& /*app*/, int argc, char** argv, const std::string& nativeManager) {
    upright::GameLauncher::Launch(argc, argv, nativeManager);
}
} // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Upright: tap to kick the bottle and land it upright."};
    bool nullRender = false;
    bool fullscreen = false;
    std::int64_t frames = -1;
    cli.add_flag("--null-render", nullRender, "Open no window; draw with the null renderer");
    cli.add_flag("--fullscreen", fullscreen, "Start fullscreen (F11 toggles)");
    cli.add_option("--frames", frames, "Quit after this many frames");
    std::string nativeManager = "android";
    cli.add_option("--native-manager", nativeManager,
                   "Native interfaces the game talks to: android (the host), ios or debug")
        ->check(CLI::IsMember({"android", "ios", "debug"}));
    CLI11_PARSE(cli, argc, argv);

    engine::ApplicationSettings settings;
    settings.nullRender = nullRender;
    settings.window.fullscreen = fullscreen;
    engine::Application app(settings);
    BootGame(app, argc, argv, nativeManager);
    const std::int64_t ran = app.Run(frames);
    engine::Log::Info("upright: ran " + std::to_string(ran) + " frames");
    upright::GameLauncher::Shutdown();
    return 0;
}
