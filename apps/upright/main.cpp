// upright: the game in a window (or headless with --null-render / UPRIGHT_NULL_RENDER=1).
#include <CLI/CLI.hpp>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace {
// Until the game's boot is hooked in here, the window shows an empty sky.
void BootGame(engine::Application& /*app*/) {
    engine::GameObject& camera = engine::GameObject::Create("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<engine::Camera>();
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
    CLI11_PARSE(cli, argc, argv);

    engine::ApplicationSettings settings;
    settings.nullRender = nullRender;
    settings.window.fullscreen = fullscreen;
    engine::Application app(settings);
    BootGame(app);
    const std::int64_t ran = app.Run(frames);
    engine::Log::Info("upright: ran " + std::to_string(ran) + " frames");
    return 0;
}
