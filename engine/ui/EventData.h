#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"

namespace engine {

class EventSystem;
class GameObject;

// What every UI event carries: the event system and whether a handler used the event up.
class BaseEventData {
public:
    explicit BaseEventData(EventSystem* eventSystem = nullptr) : m_EventSystem(eventSystem) {}
    virtual ~BaseEventData() = default;

    EventSystem* GetEventSystem() const { return m_EventSystem; }
    GameObject* SelectedObject() const;
    bool Used() const { return m_Used; }
    void Use() { m_Used = true; }
    void Reset() { m_Used = false; }

private:
    EventSystem* m_EventSystem;
    bool m_Used = false;
};

enum class MoveDirection { Left, Up, Right, Down, None };

// A navigation move from the axes.
class AxisEventData : public BaseEventData {
public:
    using BaseEventData::BaseEventData;
    Vector2 moveVector{0, 0};
    MoveDirection moveDir = MoveDirection::None;
};

enum class InputButton { Left = 0, Right = 1, Middle = 2 };

// One pointer (a touch, or one mouse button) and what it is doing to the UI. Objects are handles that
// read as null once destroyed.
class PointerEventData : public BaseEventData {
public:
    using BaseEventData::BaseEventData;

    int pointerId = 0;
    InputButton button = InputButton::Left;
    Vector2 position{0, 0};
    Vector2 delta{0, 0};
    Vector2 pressPosition{0, 0};
    Vector2 scrollDelta{0, 0};
    // Unscaled time of the last click, and how many clicks came within the repeat window.
    double clickTime = 0;
    int clickCount = 0;
    bool eligibleForClick = false;
    bool useDragThreshold = true;
    bool dragging = false;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    Ref<GameObject> pointerEnter;
    Ref<GameObject> pointerDrag;
    Ref<GameObject> lastPress;
    Ref<GameObject> rawPointerPress;
    // Objects the pointer is inside, the outermost first.
    std::vector<Ref<GameObject>> hovered;

    GameObject* PointerPress() const { return m_PointerPress.Get(); }
    // Sets the pressed object, remembering the previous one as lastPress.
    void SetPointerPress(GameObject* press);
    bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
    bool IsScrolling() const { return scrollDelta.x != 0 || scrollDelta.y != 0; }

private:
    Ref<GameObject> m_PointerPress;
};

} // namespace engine
