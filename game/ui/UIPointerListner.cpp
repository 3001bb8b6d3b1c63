#include "game/ui/UIPointerListner.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Selectable.h"

namespace upright {

UPRIGHT_COMPONENT(UIPointerListner);

void UIPointerListner::Awake() {
    if (GetGameObject().GetComponent<engine::Selectable>() == nullptr) {
        GetGameObject().AddComponent<engine::Selectable>();
    }
}

void UIPointerListner::OnPointerDown(engine::PointerEventData& /*eventData*/) {
    Press();
}

void UIPointerListner::OnSubmit(engine::BaseEventData& eventData) {
    eventData.Use();
    Press();
}

void UIPointerListner::Press() {
    // Handlers of screens are member functions; a list whose newest entry is a free function is ignored.
    if (onPressDown.empty() || !onPressDown.back().HasTarget()) {
        return;
    }
    // A window that holds its controls (just opened over play) takes no press, as its buttons take no click.
    if (!engine::CanvasGroup::Combined(GetGameObject()).interactable) {
        return;
    }
    const std::vector<Handler> handlers = onPressDown;
    for (const Handler& handler : handlers) {
        if (handler && !handler.IsTargetDestroyed()) {
            handler(&GetGameObject());
        }
    }
}

} // namespace upright
