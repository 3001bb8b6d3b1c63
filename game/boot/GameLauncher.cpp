#include "game/boot/GameLauncher.h"

#include "engine/assets/SceneLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/host/DesktopHost.h"
#include "engine/host/HostSignals.h"
#include "engine/ui/UIComponents.h"
#include "game/boot/GameStart.h"
#include "game/platform/NativeBrige.h"

namespace upright {

bool GameLauncher::IsNativeManagerName(const std::string& name) {
    return NativeBrige::NativeManagerKindFromName(name).has_value();
}

void GameLauncher::Launch(int argc, char** argv, const std::string& nativeManager) {
    engine::DesktopHost::SetCommandLine(argc, argv);
    NativeBrige::SelectNativeManager(
        NativeBrige::NativeManagerKindFromName(nativeManager).value_or(NativeManagerKind::Android));
    // The start scene names toolkit UI components that no code may refer to; keep them linked.
    engine::RegisterUIComponents();
    if (!engine::SceneLoader::Load(START_SCENE)) {
        engine::Log::Error(std::string("GameLauncher: the start scene ") + START_SCENE + " did not load");
    }
    engine::GameObject::Create("GameStart").AddComponent<GameStart>();
}

void GameLauncher::Shutdown() {
    engine::HostSignals::RaiseQuit();
}

} // namespace upright
