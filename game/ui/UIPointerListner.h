#pragma once
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/ui/EventTrigger.h"

namespace upright {

// Reports a press on its object to registered handlers, for controls that react on press rather than on
// click. Adds a selectable to its object when it has none, so the object takes pointer events.
class UIPointerListner : public engine::EventTrigger {
public:
    using Handler = engine::Delegate<void(engine::GameObject*)>;

    std::string_view TypeName() const override { return "UIPointerListner"; }

    void AddListener(const Handler& action) { onPressDown.push_back(action); }
    void ClearAllListener() { onPressDown.clear(); }
    void OnPointerDown(engine::PointerEventData& eventData) override;
    // The submit key (Enter, a gamepad's A) on the focused control presses it as a finger would.
    void OnSubmit(engine::BaseEventData& eventData) override;

    std::vector<Handler> onPressDown;

protected:
    void Awake() override;

private:
    void Press();
};

} // namespace upright
