/*
 * Records the command line and the native manager choice, then creates the object whose GameStart
 * component boots the rest. Shutdown only raises the quit signal; the listener GameStart registers
 * in Awake releases the managers.
 */
#include "game/core/GameLauncher.h"

#include "engine/core/GameObject.h"
#include "engine/host/DesktopHost.h"
#include "engine/host/HostSignals.h"
#include "game/core/GameStart.h"
#include "game/platform/NativeBrige.h"

namespace upright {

bool GameLauncher::IsNativeManagerName(const std::string& name) {
    return NativeBrige::NativeManagerKindFromName(name).has_value();
}

void GameLauncher::Launch(int argc, char** argv, const std::string& nativeManager) {
    engine::DesktopHost::SetCommandLine(argc, argv);
    // An unknown name falls back to Android without an error, so a caller that wants to reject it
    // asks IsNativeManagerName first.
    NativeBrige::SelectNativeManager(NativeBrige::NativeManagerKindFromName(nativeManager).value_or(
        NativeManagerKind::Android));
    engine::GameObject::Create("GameStart").AddComponent<GameStart>();
}

void GameLauncher::Shutdown() { engine::HostSignals::RaiseQuit(); }

} // namespace upright
