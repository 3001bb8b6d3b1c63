#include "game/boot/GameLauncher.h"

#include "engine/assets/SceneLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/host/DesktopHost.h"
#include "engine/host/HostSignals.h"
#include "game/boot/GameStart.h"
#include "game/platform/NativeBrige.h"
#include "game/ui/UIToolkitTypes.h"

namespace upright {

bool GameLauncher::IsNativeManagerName(const std::string& name) {
    return NativeBrige::NativeManagerKindFromName(name).has_value();
}

void GameLauncher::Launch(int argc, char** argv, const std::string& nativeManager) {
    engine::DesktopHost::SetCommandLine(argc, argv);
    NativeBrige::SelectNativeManager(
        NativeBrige::NativeManagerKindFromName(nativeManager).value_or(NativeManagerKind::Android));
    // The start scene names the game's UI components (the input module among them).
    RegisterUIToolkitTypes();
    if (!engine::SceneLoader::Load(START_SCENE)) {
        engine::Log::Error(std::string("GameLauncher: the start scene ") + START_SCENE + " did not load");
    }
    engine::GameObject::Create("GameStart").AddComponent<GameStart>();
}

void GameLauncher::Shutdown() {
    engine::HostSignals::RaiseQuit();
}

} // namespace upright
