/*
 * Brings the managers up in list order at boot and releases them in that same order at exit.
 * InitSystem walks the entries, and InitManagerSystem obtains each instance, runs its Init and
 * records it in two parallel lists. ReleaseSystem later walks those lists.
 */
#include "game/boot/ManagerSystem.h"

#include <exception>

#include "engine/core/Log.h"
#include "game/ads/ADManager.h"
#include "game/data/ResourcesManager.h"
#include "game/flow/GameDataManager.h"
#include "game/flow/GameManager.h"
#include "game/platform/NativeCallback.h"
#include "game/ui/UIManager.h"

namespace upright {

std::vector<ManagerSystem::Entry> ManagerSystem::Registrations() {
    // Boot order: 1 GameDataManager, 2 GameManager, 3 ADManager, 4 UIManager, 5 NativeCallback,
    // 6 ResourcesManager.
    return {
        Manager<GameDataManager>("GameDataManager"),
        Manager<GameManager>("GameManager"),
        Manager<ADManager>("ADManager"),
        Manager<UIManager>("UIManager"),
        Manager<NativeCallback>("NativeCallback"),
        // Last: its Init starts the loading queue.
        Manager<ResourcesManager>("ResourcesManager"),
    };
}

void ManagerSystem::InitSystem() {
    InitSystem(Registrations());
}

void ManagerSystem::InitSystem(const std::vector<Entry>& registrations) {
    if (m_Init) {
        return;
    }
    // Set before the loop, so an Init that calls InitSystem again returns at once.
    m_Init = true;
    try {
        for (const Entry& entry : registrations) {
            InitManagerSystem(entry);
        }
    } catch (const std::exception& error) {
        // If the third entry throws, the first two stay registered and the rest are skipped.
        engine::Log::Error(std::string("Load system class eror: ") + error.what());
    } catch (...) {
        engine::Log::Error("Load system class eror: unknown exception");
    }
}

void ManagerSystem::InitManagerSystem(const Entry& entry) {
    IManager* manager = entry.instance ? entry.instance() : nullptr;
    if (manager == nullptr) {
        return;
    }
    manager->Init();
    // Recorded only after Init returns, so a manager that throws there gets no Release.
    m_singleton.push_back(manager);
    auto* object = dynamic_cast<engine::Object*>(manager);
    // Both lists must grow together, since ReleaseSystem reads them with one index; an empty
    // optional marks a manager that is no engine object.
    m_SceneManagers.push_back(object ? std::optional(engine::Ref<engine::Object>(object)) : std::nullopt);
    engine::Log::Info("ManagerSystem: " + entry.name + " initialised");
}

void ManagerSystem::ReleaseSystem() {
    for (std::size_t i = 0; i < m_singleton.size(); ++i) {
        // A component manager whose scene object is gone cannot be called.
        if (m_SceneManagers[i] && !*m_SceneManagers[i]) {
            continue;
        }
        m_singleton[i]->Release();
    }
}

// Forgets the records without calling Release.
void ManagerSystem::ResetForTests() {
    m_Init = false;
    m_singleton.clear();
    m_SceneManagers.clear();
}

} // namespace upright
