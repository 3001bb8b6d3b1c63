#pragma once
// The UI event handlers. A component implements the ones it wants; the event system finds them on the
// object under the pointer (or on its ancestors) and calls them.

namespace engine {

class BaseEventData;
class AxisEventData;
class PointerEventData;

// The base of every handler, by which the event system finds them on an object.
class IEventSystemHandler {
public:
    virtual ~IEventSystemHandler() = default;
};

// The pointer came over the object or one of its children.
class IPointerEnterHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};
// The pointer left the object and its children.
class IPointerExitHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};
// A press began over the object.
class IPointerDownHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
// The press that began on the object ended, wherever the pointer is now.
class IPointerUpHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
// A press and its release on the same object, without a drag between them.
class IPointerClickHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
// A press began on a drag handler: before it moves, so the drag can be set up.
class IInitializePotentialDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};
// The pressed pointer moved past the drag threshold.
class IBeginDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
// The dragged pointer moved.
class IDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDrag(PointerEventData& eventData) = 0;
};
// The drag ended with the release.
class IEndDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};
// A drag ended over the object.
class IDropHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDrop(PointerEventData& eventData) = 0;
};
// The scroll wheel turned over the object.
class IScrollHandler : public virtual IEventSystemHandler {
public:
    virtual void OnScroll(PointerEventData& eventData) = 0;
};
// Once a frame while the object is selected.
class IUpdateSelectedHandler : public virtual IEventSystemHandler {
public:
    virtual void OnUpdateSelected(BaseEventData& eventData) = 0;
};
// The object became the selected one.
class ISelectHandler : public virtual IEventSystemHandler {
public:
    virtual void OnSelect(BaseEventData& eventData) = 0;
};
// Another object, or none, became the selected one.
class IDeselectHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDeselect(BaseEventData& eventData) = 0;
};
// A navigation move (arrow keys or axes) while the object is selected.
class IMoveHandler : public virtual IEventSystemHandler {
public:
    virtual void OnMove(AxisEventData& eventData) = 0;
};
// The submit button (Return or Space) while the object is selected.
class ISubmitHandler : public virtual IEventSystemHandler {
public:
    virtual void OnSubmit(BaseEventData& eventData) = 0;
};
// The cancel button (Escape, the back key) while the object is selected.
class ICancelHandler : public virtual IEventSystemHandler {
public:
    virtual void OnCancel(BaseEventData& eventData) = 0;
};

} // namespace engine
