/*
 * Shared helpers for input modules: they pick a raycast hit, turn a vector into a direction and
 * send enter and exit events as a pointer moves across the object tree. The pointer's pointerEnter
 * and hovered carry over between calls, so a module must pass the same data for the same pointer
 * each time.
 */
#include "engine/ui/BaseInputModule.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"

namespace engine {

EventSystem* BaseInputModule::GetEventSystem() const {
    // An object without an event system is remembered as well, so the lookup is not repeated until
    // the counter moves.
    if (m_EventSystemFor != Component::ListenerChanges()) {
        m_EventSystem = Ref<EventSystem>(GetGameObject().GetComponent<EventSystem>());
        m_EventSystemFor = Component::ListenerChanges();
    }
    return m_EventSystem.Get();
}

RaycastResult BaseInputModule::FindFirstRaycast(const std::vector<RaycastResult>& results) {
    for (const RaycastResult& result : results) {
        if (result.gameObject) {
            return result;
        }
    }
    return {};
}

MoveDirection BaseInputModule::DetermineMoveDirection(float x, float y, float deadZone) {
    // Comparing squares avoids a root: with 0.6, (0.5, 0.3) gives 0.34 < 0.36, so None. Past that,
    // a tie such as (1, 1) counts as vertical.
    if (x * x + y * y < deadZone * deadZone) {
        return MoveDirection::None;
    }
    if (std::abs(x) > std::abs(y)) {
        return x > 0 ? MoveDirection::Right : MoveDirection::Left;
    }
    return y > 0 ? MoveDirection::Up : MoveDirection::Down;
}

GameObject* BaseInputModule::FindCommonRoot(GameObject* a, GameObject* b) {
    if (a == nullptr || b == nullptr) {
        return nullptr;
    }
    // Walking outward from a makes the first match the nearest one.
    for (GameObject* x = a; x != nullptr; x = x->ParentObject()) {
        for (GameObject* y = b; y != nullptr; y = y->ParentObject()) {
            if (x == y) {
                return x;
            }
        }
    }
    return nullptr;
}

void BaseInputModule::HandlePointerExitAndEnter(PointerEventData& pointer, GameObject* newEnterTarget) {
    if (newEnterTarget == nullptr || !pointer.pointerEnter) {
        // Iterates a copy, so a handler that changes pointer.hovered cannot invalidate the loop.
        const std::vector<Ref<GameObject>> hovered = pointer.hovered;
        for (const Ref<GameObject>& object : hovered) {
            ExecuteEvents::Execute(object.Get(), pointer, &IPointerExitHandler::OnPointerExit);
        }
        pointer.hovered.clear();
        if (newEnterTarget == nullptr) {
            pointer.pointerEnter = nullptr;
            return;
        }
    }
    if (pointer.pointerEnter.Get() == newEnterTarget) {
        return;
    }
    // Moving from Panel/A to Panel/B exits A and enters B, while Panel gets neither event. With no
    // previous target the root is null, so the whole chain is entered.
    GameObject* commonRoot = FindCommonRoot(pointer.pointerEnter.Get(), newEnterTarget);
    for (GameObject* node = pointer.pointerEnter.Get(); node != nullptr && node != commonRoot;
         node = node->ParentObject()) {
        ExecuteEvents::Execute(node, pointer, &IPointerExitHandler::OnPointerExit);
        std::erase_if(pointer.hovered, [node](const Ref<GameObject>& h) { return h.Get() == node || !h; });
    }
    pointer.pointerEnter = Ref<GameObject>(newEnterTarget);
    for (GameObject* node = newEnterTarget; node != nullptr && node != commonRoot;
         node = node->ParentObject()) {
        ExecuteEvents::Execute(node, pointer, &IPointerEnterHandler::OnPointerEnter);
        pointer.hovered.emplace_back(node);
    }
}

AxisEventData& BaseInputModule::GetAxisEventData(float x, float y, float deadZone) {
    if (!m_AxisEventData) {
        m_AxisEventData = std::make_unique<AxisEventData>(GetEventSystem());
    }
    // Overwrites what the previous call returned, so callers must finish with one event before
    // asking for the next.
    m_AxisEventData->Reset();
    m_AxisEventData->moveVector = {x, y};
    m_AxisEventData->moveDir = DetermineMoveDirection(x, y, deadZone);
    return *m_AxisEventData;
}

BaseEventData& BaseInputModule::GetBaseEventData() {
    if (!m_BaseEventData) {
        m_BaseEventData = std::make_unique<BaseEventData>(GetEventSystem());
    }
    m_BaseEventData->Reset();
    return *m_BaseEventData;
}

} // namespace engine
