#pragma once
#include <string>

namespace upright {

// What both programs do around the engine's loop: pick the native interfaces, put the boot component in
// the start scene, and tell the managers when the application exits. Which host and backends run under
// the game is chosen by the programs themselves (apps/), never here.
class GameLauncher {
public:
    // The start scene: the UI canvas with "WindowRoot" and its two layers, and the event system.
    static constexpr const char* START_SCENE = "Scene/GameStart";
    // The world the levels stand in, loaded next to the start scene; it holds the main camera.
    static constexpr const char* WORLD_SCENE = "Scene/World";

    // The names the command line accepts for the native interfaces: "android" (the host), "ios", "debug".
    static bool IsNativeManagerName(const std::string& name);
    // Before the first frame: selects the native interfaces, loads the start scene and the world next to it,
    // and creates the "GameStart" object that boots the game on its first frame. Without a world (or a main
    // camera in it) a bare main camera stands in. The host is the program's to install beforehand.
    static void Launch(const std::string& nativeManager);
    // After the last frame: the quit signal, which releases the managers.
    static void Shutdown();

private:
    static void LoadWorld();
};

} // namespace upright
