#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/BaseInputModule.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventData.h"

namespace engine {

// Runs the UI's input each frame: lays out the canvases, lets the input modules on its object pick the
// active one, and has it turn this frame's input into UI events. Also keeps the selected object.
class EventSystem : public Component {
public:
    ~EventSystem() override;
    std::string_view TypeName() const override { return "EventSystem"; }

    // The most recently enabled event system in the current runtime's scene, or nullptr (the rule in
    // RuntimeSystem.h).
    static EventSystem* Current();

    GameObject* CurrentSelectedGameObject() const { return m_Selected.Get(); }
    // Selects an object, sending deselect to the old one and select to the new one.
    void SetSelectedGameObject(GameObject* selected);
    void SetSelectedGameObject(GameObject* selected, BaseEventData& eventData);
    bool AlreadySelecting() const { return m_Selecting; }
    GameObject* FirstSelectedGameObject() const { return m_FirstSelected.Get(); }
    void SetFirstSelectedGameObject(GameObject* object) { m_FirstSelected = Ref<GameObject>(object); }

    // Navigation moves only between selectables under this object (a modal window), or anywhere when null.
    GameObject* NavigationScope() const { return m_NavigationScope.Get(); }
    void SetNavigationScope(GameObject* scope) { m_NavigationScope = Ref<GameObject>(scope); }

    bool SendNavigationEvents() const { return m_SendNavigationEvents; }
    void SetSendNavigationEvents(bool send) { m_SendNavigationEvents = send; }
    // Pixels a pointer must move before a drag begins.
    int PixelDragThreshold() const { return m_DragThreshold; }
    void SetPixelDragThreshold(int pixels) { m_DragThreshold = pixels; }

    BaseInputModule* CurrentInputModule() const { return m_CurrentModule.Get(); }
    // Every graphic that takes a raycast at the pointer's position, topmost first.
    void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;
    // True when the pointer (a finger id, or -1 for the mouse) is over a UI object.
    bool IsPointerOverGameObject(int pointerId = -1) const;

    void Update() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ChangeModule(BaseInputModule* module);

    Ref<GameObject> m_Selected;
    Ref<GameObject> m_FirstSelected;
    Ref<GameObject> m_NavigationScope;
    Ref<BaseInputModule> m_CurrentModule;
    // The modules on this object in their order, looked up again once a component comes or goes anywhere.
    std::vector<Ref<BaseInputModule>> m_Modules;
    std::uint64_t m_ModulesFor = ~std::uint64_t{0};
    // This frame's enabled ones (kept to spare an allocation a frame).
    std::vector<BaseInputModule*> m_ActiveModules;
    bool m_Selecting = false;
    bool m_SendNavigationEvents = true;
    int m_DragThreshold = 10;
};

} // namespace engine
