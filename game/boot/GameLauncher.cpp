#include "game/boot/GameLauncher.h"

#include "engine/assets/Resources.h"
#include "engine/assets/SceneLoader.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/host/HostSignals.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIComponents.h"
#include "game/boot/GameStart.h"
#include "game/platform/NativeBrige.h"

namespace upright {

bool GameLauncher::IsNativeManagerName(const std::string& name) {
    return NativeBrige::NativeManagerKindFromName(name).has_value();
}

void GameLauncher::Launch(const std::string& nativeManager) {
    NativeBrige::SelectNativeManager(
        NativeBrige::NativeManagerKindFromName(nativeManager).value_or(NativeManagerKind::Android));
    // The start scene names toolkit UI components that no code may refer to; keep them linked.
    engine::RegisterUIComponents();
    if (!engine::SceneLoader::Load(START_SCENE)) {
        engine::Log::Error(std::string("GameLauncher: the start scene ") + START_SCENE + " did not load");
    }
    LoadWorld();
    engine::GameObject::Create("GameStart").AddComponent<GameStart>();
}

void GameLauncher::LoadWorld() {
    // Tells a world that is absent, a warning, from one that exists but fails to load, an error.
    if (!engine::Resources::Exists<engine::Template>(WORLD_SCENE)) {
        engine::Log::Warning(std::string("GameLauncher: no world scene ") + WORLD_SCENE + " yet");
    } else if (!engine::SceneLoader::LoadAdditive(WORLD_SCENE)) {
        engine::Log::Error(std::string("GameLauncher: the world scene ") + WORLD_SCENE + " did not load");
    }
    // Made after the loads, so no scene load destroys it; the window is never left without a camera.
    if (engine::Camera::Main() == nullptr) {
        engine::Log::Warning("GameLauncher: the world has no main camera, a bare one stands in");
        engine::GameObject& camera = engine::GameObject::Create("Main Camera");
        camera.SetTag("MainCamera");
        camera.AddComponent<engine::Camera>();
    }
}

void GameLauncher::Shutdown() {
    // GameStart's quit listener, added in its Awake, answers this by releasing the manager system.
    engine::HostSignals::RaiseQuit();
}

} // namespace upright
