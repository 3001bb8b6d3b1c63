/*
 * Defines a component that implements all the UI event handler interfaces and keeps callbacks in a
 * list of entries, each tied to one kind of event. Code fills the list through On or Triggers, and
 * the overridden handlers run the entries of their kind. Because an enabled trigger counts as a
 * handler for every kind, a search such as ExecuteEvents::GetEventHandler stops at its object, and
 * events of kinds without listeners do not climb to an ancestor.
 */
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// Values follow the listed order, from PointerEnter as 0 to Cancel as 16, so inserting a kind in
// the middle renumbers the ones after it.
enum class EventTriggerType {
    PointerEnter,
    PointerExit,
    PointerDown,
    PointerUp,
    PointerClick,
    Drag,
    Drop,
    Scroll,
    UpdateSelected,
    Select,
    Deselect,
    Move,
    InitializePotentialDrag,
    BeginDrag,
    EndDrag,
    Submit,
    Cancel
};

// Takes every UI event on its object and runs the listeners registered for that kind. Each handler is
// virtual, so a subclass can take one kind of event its own way (a press listener, for example).
class EventTrigger : public Component,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler,
                     public IScrollHandler,
                     public IUpdateSelectedHandler,
                     public ISelectHandler,
                     public IDeselectHandler,
                     public IMoveHandler,
                     public ISubmitHandler,
                     public ICancelHandler {
public:
    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerClick;
        UIEvent<BaseEventData&> callback;
    };

    // Listeners run from event calls, so the component needs no per-frame hooks.
    EventTrigger() { SetWantsFrameHooks(false); }
    std::string_view TypeName() const override { return "EventTrigger"; }

    // Gives direct access to the entries, which may then hold a kind more than once; On returns
    // only the first.
    std::vector<Entry>& Triggers() { return m_Triggers; }
    // The listeners of one kind, created on first use.
    UIEvent<BaseEventData&>& On(EventTriggerType type);

    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnDrop(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;
    void OnUpdateSelected(BaseEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;
    void OnMove(AxisEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;
    void OnCancel(BaseEventData& eventData) override;

private:
    // Private, so an overriding handler in a subclass reaches the listeners by calling the base
    // handler.
    void Execute(EventTriggerType type, BaseEventData& eventData);
    std::vector<Entry> m_Triggers;
};

} // namespace engine
