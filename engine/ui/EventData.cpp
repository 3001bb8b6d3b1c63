/*
 * Resolves an event's selected object through its event system and keeps the pointer's press
 * history.
 */
#include "engine/ui/EventData.h"

#include "engine/ui/EventSystem.h"

namespace engine {

GameObject* BaseEventData::SelectedObject() const {
    return m_EventSystem ? m_EventSystem->CurrentSelectedGameObject() : nullptr;
}

void PointerEventData::SetPointerPress(GameObject* press) {
    // Repeating the same press leaves lastPress untouched.
    if (m_PointerPress.Get() == press) {
        return;
    }
    lastPress = m_PointerPress;
    m_PointerPress = Ref<GameObject>(press);
}

} // namespace engine
