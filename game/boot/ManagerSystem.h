#pragma once
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "game/core/IManager.h"
#include "game/core/ManagerAttribute.h"

namespace upright {

// The registry of managers: creates each through its singleton base and calls its Init, once, in the
// order of the registration list.
class ManagerSystem {
public:
    // One entry of the registration list: the class name and how to reach its instance.
    struct Entry {
        std::string name;
        std::function<IManager*()> instance;
    };

    // An entry for a class marked as a manager; its Instance() creates it on first use.
    template <typename T> static Entry Manager(std::string name) {
        static_assert(std::is_base_of_v<ManagerAttribute, T>, "only classes marked as managers register");
        return Entry{std::move(name), []() -> IManager* {
                         // Reading Instance creates the object; only an IManager gets initialised.
                         auto* instance = T::Instance();
                         if constexpr (std::is_base_of_v<IManager, T>) {
                             return instance;
                         } else {
                             return nullptr;
                         }
                     }};
    }

    // The game's managers in initialisation order.
    static std::vector<Entry> Registrations();

    // Initialises the game's managers once; a second call does nothing.
    static void InitSystem();
    // Same, over the given list (tests give their own).
    static void InitSystem(const std::vector<Entry>& registrations);
    // Calls Release on every registered manager, first registered first.
    static void ReleaseSystem();

    // Managers whose Init returned, in that order.
    static const std::vector<IManager*>& Managers() { return m_singleton; }
    static bool IsInitialised() { return m_Init; }
    // Back to the state of a fresh process (tests only).
    static void ResetForTests();

private:
    static void InitManagerSystem(const Entry& entry);

    static inline bool m_Init = false;
    static inline std::vector<IManager*> m_singleton;
    // Per entry of m_singleton: the scene object's handle for component managers, which may be destroyed
    // before ReleaseSystem (nothing for plain managers, which live for the process).
    static inline std::vector<std::optional<engine::Ref<engine::Object>>> m_SceneManagers;
};

} // namespace upright
