#include "game/boot/GameStart.h"

#include <exception>

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/host/HostSignals.h"
#include "engine/platform/PreferencesStore.h"
#include "game/boot/ManagerSystem.h"
#include "game/core/CoreUtils.h"
#include "game/core/MemoryObserver.h"
#include "game/data/ResLoadParam.h"
#include "game/data/ResourceItem.h"
#include "game/data/ResourcesManager.h"
#include "game/data/TextUtility.h"
#include "game/pedestrians/AISpawner.h"

// The window manager and the prompts take their steps of the boot as soon as their code is there.
#if __has_include("game/ui/UIManager.h")
#include "game/ui/UIManager.h"
#define UPRIGHT_HAS_UI_MANAGER
#endif
#if __has_include("game/ui/UIUtility.h")
#include "game/ui/UIUtility.h"
#define UPRIGHT_HAS_UI_UTILITY
#endif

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
    ShowMenu();
    WarnIfProgressCannotBeSaved();
    SpawnPedestrians();
    engine::Log::Info("GameStart: boot done");
}

void GameStart::SpawnPedestrians() {
    // A world without pedestrians (a bare camera, a test scene) boots without them.
    if (AISpawner* spawner = AISpawner::Instance()) {
        spawner->CheckSpwnAI();
    }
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
    // Into the cache only: the first kick and the menu's television must not wait for their sounds.
    for (const char* path : {"Audio/PCM/bottle_jump", "Audio/Stream/tv"}) {
        ResourcesManager::Instance()->LoadAssetAsync(path, {}, nullptr, TaskPriority::Highest);
    }
}

void GameStart::SetupEnvironent() {
    // The water template is level content; until it ships the scene keeps its static water.
    if (!engine::Resources::Exists<engine::Template>(WATER_TEMPLATE)) {
        engine::Log::Warning(std::string("GameStart: no water template ") + WATER_TEMPLATE +
                             " yet, the static water stays");
        return;
    }
    ResourcesManager::Instance()->LoadAssetAsync(
        WATER_TEMPLATE, ResLoadCallback(this, &GameStart::OnWaterLoaded), nullptr, TaskPriority::Low);
}

void GameStart::OnWaterLoaded(const std::shared_ptr<ResourceItem>& item,
                              const std::shared_ptr<ResLoadParam>&) {
    const auto water = item ? item->ResourceAs<engine::Template>() : nullptr;
    if (!water) {
        return;
    }
    // One water per scene: a second boot in the same scene finds the first one's still in place.
    static engine::Ref<engine::GameObject> s_Water;
    if (s_Water) {
        return;
    }
    if (engine::GameObject* staticWater = engine::GameObject::Find("StaticWater")) {
        engine::Destroy(staticWater);
    }
    engine::GameObject* holder = engine::GameObject::Find("MeshWaterPerformance");
    if (holder == nullptr) {
        engine::Log::Warning(
            "GameStart: no scene object MeshWaterPerformance, the water goes to the scene root");
    }
    if (engine::GameObject* instance = water->Instantiate(holder ? &holder->GetTransform() : nullptr)) {
        instance->GetTransform().SetLocalPosition(engine::Vector3(0, 0, 0));
        s_Water = instance;
    }
}

void GameStart::ShowMenu() {
    // The menu's template is screen content; until it ships the boot says so and shows nothing.
    if (!engine::Resources::Exists<engine::Template>(MENU_TEMPLATE)) {
        engine::Log::Warning(std::string("GameStart: no menu window ") + MENU_TEMPLATE + " yet");
        return;
    }
#ifdef UPRIGHT_HAS_UI_MANAGER
    UIManager::Instance()->ShowWindow(WindowEnum::UIMenu_Window, false, WindowLayer::Normal);
#endif
}

void GameStart::ShowQuitPrompt() {
    // Text 38 asks whether to quit; each press opens one more prompt.
    const std::string question = TextUtility::GetText(38, CommonColor::None);
#ifdef UPRIGHT_HAS_UI_UTILITY
    if (UIUtility* utility = UIUtility::Instance()) {
        utility->ShowPrompt(
            question, [] { engine::Input::FeedQuit(); }, nullptr, std::nullopt, std::nullopt, false);
    }
#else
    engine::Log::Info("GameStart: back key, \"" + question + "\" (the prompt comes with the UI)");
#endif
}

void GameStart::WarnIfProgressCannotBeSaved() {
    // Every save would fail quietly from here on; the player hears it once, with the folder to fix.
    engine::PreferencesStore& store = engine::PreferencesStore::Default();
    if (store.WasReset()) {
        // The store kept the damaged file aside and started afresh; said once, at the boot that found it.
        engine::Log::Warning("GameStart: the saved game was damaged and starts afresh");
#ifdef UPRIGHT_HAS_UI_UTILITY
        if (UIUtility* utility = UIUtility::Instance()) {
            utility->ShowPrompt(TextUtility::GetText(TEXT_SAVE_RESET), nullptr, nullptr, std::nullopt,
                                std::nullopt, true);
        }
#endif
    }
    // A save that reads but cannot be written is played from memory: the same warning as no save at all.
    if (store.IsWritable()) {
        return;
    }
    const std::string folder = store.FilePath().parent_path().string();
    const std::string warning = TextUtility::GetTextAndFormat(39, folder, CommonColor::None);
    engine::Log::Warning("GameStart: progress cannot be saved in " + folder);
#ifdef UPRIGHT_HAS_UI_UTILITY
    if (UIUtility* utility = UIUtility::Instance()) {
        utility->ShowPrompt(warning, nullptr, nullptr, std::nullopt, std::nullopt, true);
    }
#endif
}

} // namespace upright
