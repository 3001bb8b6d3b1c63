#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

template <typename C> class ComponentFields;

// A selectable that runs its onClick listeners on a left click or a submit, while interactable.
class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    std::string_view TypeName() const override { return "Button"; }
    // Template fields (see ComponentRegistry).
    static void DescribeFields(ComponentFields<Button>& fields);

    UIEvent<>& OnClick() { return m_OnClick; }

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;

private:
    void Press();
    UIEvent<> m_OnClick;
};

} // namespace engine
