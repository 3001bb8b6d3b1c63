/*
 * Turns each UI event handler call into a lookup by kind: the handler names its EventTriggerType
 * and Execute invokes the callbacks of the entries that match. Listeners get in through On, which
 * finds or appends the entry for a kind. An event whose kind has no entry passes without effect.
 */
#include "engine/ui/EventTrigger.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/EventData.h"

namespace engine {

UPRIGHT_COMPONENT(EventTrigger);

// Returns the first entry of the kind. The reference points into m_Triggers, so use it at once:
// appending another kind may move the entries and leave it dangling.
UIEvent<BaseEventData&>& EventTrigger::On(EventTriggerType type) {
    for (Entry& entry : m_Triggers) {
        if (entry.eventID == type) {
            return entry.callback;
        }
    }
    m_Triggers.push_back({type, {}});
    return m_Triggers.back().callback;
}

// Does not stop at the first match, so entries that share a kind all run, in list order.
void EventTrigger::Execute(EventTriggerType type, BaseEventData& eventData) {
    for (const Entry& entry : m_Triggers) {
        if (entry.eventID == type) {
            entry.callback.Invoke(eventData);
        }
    }
}

// Listeners receive the data as BaseEventData&, so one that needs pointer fields must cast it back
// to PointerEventData.
void EventTrigger::OnPointerEnter(PointerEventData& e) {
    Execute(EventTriggerType::PointerEnter, e);
}
void EventTrigger::OnPointerExit(PointerEventData& e) {
    Execute(EventTriggerType::PointerExit, e);
}
void EventTrigger::OnPointerDown(PointerEventData& e) {
    Execute(EventTriggerType::PointerDown, e);
}
void EventTrigger::OnPointerUp(PointerEventData& e) {
    Execute(EventTriggerType::PointerUp, e);
}
void EventTrigger::OnPointerClick(PointerEventData& e) {
    Execute(EventTriggerType::PointerClick, e);
}
void EventTrigger::OnInitializePotentialDrag(PointerEventData& e) {
    Execute(EventTriggerType::InitializePotentialDrag, e);
}
void EventTrigger::OnBeginDrag(PointerEventData& e) {
    Execute(EventTriggerType::BeginDrag, e);
}
void EventTrigger::OnDrag(PointerEventData& e) {
    Execute(EventTriggerType::Drag, e);
}
void EventTrigger::OnEndDrag(PointerEventData& e) {
    Execute(EventTriggerType::EndDrag, e);
}
void EventTrigger::OnDrop(PointerEventData& e) {
    Execute(EventTriggerType::Drop, e);
}
void EventTrigger::OnScroll(PointerEventData& e) {
    Execute(EventTriggerType::Scroll, e);
}
void EventTrigger::OnUpdateSelected(BaseEventData& e) {
    Execute(EventTriggerType::UpdateSelected, e);
}
void EventTrigger::OnSelect(BaseEventData& e) {
    Execute(EventTriggerType::Select, e);
}
void EventTrigger::OnDeselect(BaseEventData& e) {
    Execute(EventTriggerType::Deselect, e);
}
void EventTrigger::OnMove(AxisEventData& e) {
    Execute(EventTriggerType::Move, e);
}
void EventTrigger::OnSubmit(BaseEventData& e) {
    Execute(EventTriggerType::Submit, e);
}
void EventTrigger::OnCancel(BaseEventData& e) {
    Execute(EventTriggerType::Cancel, e);
}

} // namespace engine
