/*
 * Boots the managers once from an ordered list and releases them later. The list depends on which
 * manager headers exist at compile time, and each entry carries a function that yields its
 * instance. A manager joins the list that ReleaseSystem walks only after its Init has returned.
 */
#include "game/core/ManagerSystem.h"

#include <exception>

#include "engine/core/Log.h"
#include "game/data/ResourcesManager.h"
#include "game/platform/NativeCallback.h"

// Managers whose code has not landed yet join the list by themselves once their header is there.
#if __has_include("game/flow/GameDataManager.h")
#include "game/flow/GameDataManager.h"
#define UPRIGHT_HAS_GAME_DATA_MANAGER
#endif
#if __has_include("game/flow/GameManager.h")
#include "game/flow/GameManager.h"
#define UPRIGHT_HAS_GAME_MANAGER
#endif
#if __has_include("game/ads/ADManager.h")
#include "game/ads/ADManager.h"
#define UPRIGHT_HAS_AD_MANAGER
#endif
#if __has_include("game/ui/UIManager.h")
#include "game/ui/UIManager.h"
#define UPRIGHT_HAS_UI_MANAGER
#endif

namespace upright {

std::vector<ManagerSystem::Entry> ManagerSystem::Registrations() {
    // Boot order. The resource queue goes last: its Init starts the loading routine, after the other
    // managers and before GameStart's first loads.
    std::vector<Entry> list;
#ifdef UPRIGHT_HAS_GAME_DATA_MANAGER
    list.push_back(Manager<GameDataManager>("GameDataManager"));
#endif
#ifdef UPRIGHT_HAS_GAME_MANAGER
    list.push_back(Manager<GameManager>("GameManager"));
#endif
#ifdef UPRIGHT_HAS_AD_MANAGER
    list.push_back(Manager<ADManager>("ADManager"));
#endif
#ifdef UPRIGHT_HAS_UI_MANAGER
    list.push_back(Manager<UIManager>("UIManager"));
#endif
    list.push_back(Manager<NativeCallback>("NativeCallback"));
    list.push_back(Manager<ResourcesManager>("ResourcesManager"));
    return list;
}

void ManagerSystem::InitSystem() {
    InitSystem(Registrations());
}

void ManagerSystem::InitSystem(const std::vector<Entry>& registrations) {
    if (m_Init) {
        return;
    }
    // Set before the loop, so an Init that calls InitSystem again returns at once. It stays set
    // after a failed boot, which is therefore not retried.
    m_Init = true;
    // One try surrounds the whole loop: if the second of three managers throws, the first stays
    // registered, the third is not started, and the error is logged instead of reaching the
    // caller.
    try {
        for (const Entry& entry : registrations) {
            InitManagerSystem(entry);
        }
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("Load system class eror: ") + error.what());
    } catch (...) {
        engine::Log::Error("Load system class eror: unknown exception");
    }
}

void ManagerSystem::InitManagerSystem(const Entry& entry) {
    // An entry without a function, or one that yields null, is skipped without a log line and the
    // loop goes on.
    IManager* manager = entry.instance ? entry.instance() : nullptr;
    if (manager == nullptr) {
        return;
    }
    manager->Init();
    // Comes after Init, so a manager whose Init threw gets no Release.
    m_singleton.push_back(manager);
    engine::Log::Info("ManagerSystem: " + entry.name + " initialised");
}

// Releases in boot order, first initialised first. The list and m_Init are left as they are, so a
// later InitSystem does nothing.
void ManagerSystem::ReleaseSystem() {
    for (IManager* manager : m_singleton) {
        manager->Release();
    }
}

// Forgets the managers without calling Release, and lets the next InitSystem run its list again.
void ManagerSystem::ResetForTests() {
    m_Init = false;
    m_singleton.clear();
}

} // namespace upright
