/*
 * Left clicks and submits both end in Press, which checks the active and interactable state at
 * that moment before invoking the listeners.
 */
#include "engine/ui/Button.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/EventData.h"

namespace engine {

UPRIGHT_COMPONENT(Button);

void Button::Press() {
    if (IsActiveAndEnabled() && IsInteractable()) {
        m_OnClick.Invoke();
    }
}

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button == InputButton::Left) {
        Press();
    }
}

void Button::OnSubmit(BaseEventData&) {
    Press();
}

} // namespace engine
