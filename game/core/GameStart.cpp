#include "game/core/GameStart.h"

#include <exception>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/host/HostSignals.h"
#include "game/core/CoreUtils.h"
#include "game/core/ManagerSystem.h"
#include "game/core/MemoryObserver.h"

namespace upright {
namespace {

void OnLowMemory() {
    engine::Log::Info("GameStart: low memory");
    MemoryObserver::OnMemoryWarning();
}

void OnApplicationQuit() {
    engine::Log::Info("GameStart: application exit");
    ManagerSystem::ReleaseSystem();
}

} // namespace

void GameStart::Awake() {
    engine::Screen::SetTargetFrameRate(60);
    engine::HostSignals::AddLowMemoryListener(engine::HostSignals::Listener(&OnLowMemory));
    engine::HostSignals::AddQuitListener(engine::HostSignals::Listener(&OnApplicationQuit));
}

void GameStart::Start() {
    engine::Log::Info("GameStart: boot");
    ManagerSystem::InitSystem();
    ReadConfiguration();
    PreloadResource();
    SetupEnvironent();
    // The menu opens here once the window manager lands:
    //   UIManager::Instance()->ShowWindow(WindowEnum::UIMenu_Window, false, WindowLayer::Normal);
    // and the pedestrians of the record level's position are spawned once the spawner lands:
    //   AISpawner::Instance()->CheckSpwnAI();
    engine::Log::Info("GameStart: boot done");
}

void GameStart::Update() {
    if (engine::Input::GetKeyDown(engine::Key::Escape)) {
        ShowQuitPrompt();
    }
}

void GameStart::ReadConfiguration() {
    // The ids come from the two configuration documents; reading them here shows a broken package at boot.
    try {
        engine::Log::Info("GameStart: GameID \"" + CoreUtils::GameID() + "\", AppID \"" + CoreUtils::AppID() +
                          "\"");
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("GameStart: configuration error: ") + error.what());
    }
}

void GameStart::PreloadResource() {
    // With the resource queue: "Audio/PCM/bottle_jump" then "Audio/Stream/tv", each through
    // ResourcesManager::Instance()->LoadAssetAsync(path, TaskPriority::Highest) into the cache.
}

void GameStart::SetupEnvironent() {
    // With the resource queue: load "Prefab/Environent/Water/MeshWaterPerformance" at TaskPriority::Low;
    // on arrival destroy "StaticWater" and instantiate the template under "MeshWaterPerformance" at local
    // position zero.
}

void GameStart::ShowQuitPrompt() {
    // With the prompts: UIUtility::Instance()->ShowPrompt(TextUtility::GetText(38, ...), quit action,
    // no cancel, default texts, two buttons), one prompt per press.
    engine::Log::Info("GameStart: back key");
}

} // namespace upright
