#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/BaseInput.h"
#include "engine/ui/EventData.h"

namespace engine {

class EventSystem;

// Base of the components that turn input into UI events. Sits on the event system's object; the event
// system calls UpdateModule on every module each frame, activates the first that wants to be active and
// calls its Process.
class BaseInputModule : public Component {
public:
    BaseInputModule() { SetWantsFrameHooks(false); }

    // The module's input source (engine::Input unless overridden).
    const BaseInput& GetInput() const { return m_InputOverride ? *m_InputOverride : m_DefaultInput; }
    void SetInputOverride(std::shared_ptr<BaseInput> input) { m_InputOverride = std::move(input); }
    // The event system on the module's object, or nullptr.
    EventSystem* GetEventSystem() const;

    virtual void Process() = 0;
    virtual bool IsModuleSupported() const { return true; }
    virtual bool ShouldActivateModule() const { return IsActiveAndEnabled(); }
    virtual void ActivateModule() {}
    virtual void DeactivateModule() {}
    virtual void UpdateModule() {}
    virtual bool IsPointerOverGameObject(int /*pointerId*/) const { return false; }

    // The first hit of a raycast list (lists are topmost first), or an empty result.
    static RaycastResult FindFirstRaycast(const std::vector<RaycastResult>& results);
    // The direction of a move vector, None inside the dead zone.
    static MoveDirection DetermineMoveDirection(float x, float y, float deadZone = 0.6f);
    // The nearest object that both are inside of (themselves included), or nullptr.
    static GameObject* FindCommonRoot(GameObject* a, GameObject* b);

protected:
    // Sends exit to the objects the pointer left and enter to the ones it entered, up to their common root.
    virtual void HandlePointerExitAndEnter(PointerEventData& pointer, GameObject* newEnterTarget);
    AxisEventData& GetAxisEventData(float x, float y, float deadZone);
    BaseEventData& GetBaseEventData();

private:
    BaseInput m_DefaultInput;
    std::shared_ptr<BaseInput> m_InputOverride;
    std::unique_ptr<AxisEventData> m_AxisEventData;
    std::unique_ptr<BaseEventData> m_BaseEventData;
    // Asked several times a frame: looked up again once a component comes or goes anywhere.
    mutable Ref<EventSystem> m_EventSystem;
    mutable std::uint64_t m_EventSystemFor = ~std::uint64_t{0};
};

} // namespace engine
