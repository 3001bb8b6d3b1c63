/*
 * Keeps the enabled event systems in one static list and drives UI input from the one that Current
 * picks for the running scene. Each Update of that system brings the canvases up to date,
 * refreshes its list of input modules, settles which module is current and then lets it process
 * the frame. Selection is separate state, changed through SetSelectedGameObject, which sends the
 * deselect and select events.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/BaseInputModule.h"
#include "engine/ui/ExecuteEvents.h"

namespace engine {

UPRIGHT_COMPONENT(EventSystem);
namespace {
std::vector<EventSystem*>& Systems() {
    static std::vector<EventSystem*> systems;
    return systems;
}
} // namespace

EventSystem::~EventSystem() {
    std::erase(Systems(), this);
}

EventSystem* EventSystem::Current() {
    if (!Runtime::HasCurrent()) {
        return nullptr;
    }
    const Scene& scene = Runtime::Current().GetScene();
    // Walks from the back, where OnEnable puts the newest: with A then B enabled in this scene, B
    // is returned, and A again once B is disabled.
    for (auto it = Systems().rbegin(); it != Systems().rend(); ++it) {
        if (&(*it)->GetGameObject().GetScene() == &scene) {
            return *it;
        }
    }
    return nullptr;
}

void EventSystem::OnEnable() {
    // Erasing first keeps one entry per system and moves a re-enabled one to the back.
    std::erase(Systems(), this);
    Systems().push_back(this);
}

void EventSystem::OnDisable() {
    if (BaseInputModule* module = m_CurrentModule.Get()) {
        module->DeactivateModule();
        m_CurrentModule = nullptr;
    }
    std::erase(Systems(), this);
}

void EventSystem::SetSelectedGameObject(GameObject* selected) {
    BaseEventData data(this);
    SetSelectedGameObject(selected, data);
}

void EventSystem::SetSelectedGameObject(GameObject* selected, BaseEventData& eventData) {
    // Refuses calls made from inside an OnDeselect or OnSelect handler, even for the object
    // already selected.
    if (m_Selecting) {
        Log::Error("Attempting to select while already selecting an object.");
        return;
    }
    if (m_Selected.Get() == selected) {
        return;
    }
    m_Selecting = true;
    ExecuteEvents::Execute(m_Selected.Get(), eventData, &IDeselectHandler::OnDeselect);
    // Set between the two events, so OnDeselect handlers still read the old object as selected and
    // OnSelect handlers read the new one.
    m_Selected = Ref<GameObject>(selected);
    ExecuteEvents::Execute(selected, eventData, &ISelectHandler::OnSelect);
    m_Selecting = false;
}

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const {
    results = Canvas::RaycastAll(eventData.position);
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const BaseInputModule* module = m_CurrentModule.Get();
    return module && module->IsPointerOverGameObject(pointerId);
}

void EventSystem::ChangeModule(BaseInputModule* module) {
    if (m_CurrentModule.Get() == module) {
        return;
    }
    if (BaseInputModule* old = m_CurrentModule.Get()) {
        old->DeactivateModule();
    }
    m_CurrentModule = Ref<BaseInputModule>(module);
    if (module) {
        module->ActivateModule();
    }
}

void EventSystem::Update() {
    if (Current() != this) {
        return;
    }
    Canvas::ForceUpdateCanvases();
    // The counter starts at all ones, so the first Update normally does the lookup; later frames
    // reuse the list until the count moves.
    if (m_ModulesFor != Component::ListenerChanges()) {
        m_Modules.clear();
        for (BaseInputModule* module : GetGameObject().GetComponents<BaseInputModule>()) {
            m_Modules.emplace_back(module);
        }
        m_ModulesFor = Component::ListenerChanges();
    }
    std::vector<BaseInputModule*>& modules = m_ActiveModules;
    modules.clear();
    for (const Ref<BaseInputModule>& held : m_Modules) {
        BaseInputModule* module = held.Get();
        if (module != nullptr && module->IsActiveAndEnabled()) {
            modules.push_back(module);
            // Runs for every enabled module, current or not, before ShouldActivateModule is asked
            // below.
            module->UpdateModule();
        }
    }
    bool changed = false;
    for (BaseInputModule* module : modules) {
        if (module->IsModuleSupported() && module->ShouldActivateModule()) {
            if (m_CurrentModule.Get() != module) {
                ChangeModule(module);
                changed = true;
            }
            break;
        }
    }
    if (!m_CurrentModule || !m_CurrentModule->IsActiveAndEnabled()) {
        // A module switched off still lets go of its presses, so no button stays pressed.
        if (BaseInputModule* old = m_CurrentModule.Get()) {
            old->DeactivateModule();
        }
        // Cleared so that ChangeModule does not deactivate the old module a second time.
        m_CurrentModule = nullptr;
        for (BaseInputModule* module : modules) {
            if (module->IsModuleSupported()) {
                ChangeModule(module);
                changed = true;
                break;
            }
        }
    }
    // A module switched to this frame gets its first Process on the next Update.
    if (!changed && m_CurrentModule) {
        m_CurrentModule->Process();
    }
}

} // namespace engine
