/*
 * Turns mouse, touch, axis and button input into events on game objects. UpdateModule samples the
 * mouse position and ends presses when focus is lost; Process sends events to the selected object,
 * then handles touches or, without touches, the mouse. One record per pointer id in m_PointerData
 * carries hover, press and drag state between frames. A press runs through StartPress, ProcessDrag
 * and ReleaseMouse. Handlers called on the way can re-enter the module, so records must outlive
 * those calls.
 */
#include "engine/ui/PointerInputModule.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Guarded.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"

namespace engine {

bool PointerInputModule::IsModuleSupported() const {
    return m_ForceModuleActive || GetInput().MousePresent() || GetInput().TouchSupported();
}

bool PointerInputModule::ShouldActivateModule() const {
    if (!BaseInputModule::ShouldActivateModule()) {
        return false;
    }
    const BaseInput& input = GetInput();
    const Vector2 move = GetRawMoveVector();
    // The difference between the last two samples, not a live reading; ActivateModule and
    // UpdateModule maintain both.
    const Vector2 mouseMove = m_MousePosition - m_LastMousePosition;
    return m_ForceModuleActive || input.GetButtonDown(m_SubmitButton) ||
           input.GetButtonDown(m_CancelButton) || move.x != 0 || move.y != 0 || mouseMove.x != 0 ||
           mouseMove.y != 0 || input.GetMouseButtonDown(0) || input.TouchCount() > 0;
}

void PointerInputModule::ActivateModule() {
    EventSystem* system = GetEventSystem();
    if (!system || (!system->IsActiveAndEnabled())) {
        return;
    }
    m_MousePosition = GetInput().MousePosition();
    // Equal positions keep the jump from an old sample from counting as mouse movement.
    m_LastMousePosition = m_MousePosition;
    // An existing selection is kept; the system's first object is only the fallback, and both may
    // be null.
    GameObject* toSelect = system->CurrentSelectedGameObject();
    if (toSelect == nullptr) {
        toSelect = system->FirstSelectedGameObject();
    }
    system->SetSelectedGameObject(toSelect, GetBaseEventData());
}

void PointerInputModule::DeactivateModule() {
    ClearSelection();
}

void PointerInputModule::UpdateModule() {
    if (!GetInput().HasFocus() && ShouldIgnoreEventsOnNoFocus()) {
        // The release may happen in another window and never reach us: end presses and drags now, over
        // nothing (last frame's raycast hit may be gone), so no button stays pressed.
        for (auto& [id, pointer] : m_PointerData) {
            CancelPress(*pointer);
        }
        m_HasInputPointer = false;
        return;
    }
    // The old sample must be saved before the new one is read. Frames without focus return earlier
    // when events are ignored, so the first frame back sees the whole distance moved meanwhile.
    m_LastMousePosition = m_MousePosition;
    m_MousePosition = GetInput().MousePosition();
}

void PointerInputModule::Process() {
    if (!GetInput().HasFocus() && ShouldIgnoreEventsOnNoFocus()) {
        return;
    }
    EventSystem* system = GetEventSystem();
    // Sent even when navigation events are off. A handler that uses the event blocks the move, and
    // a used update or move blocks submit and cancel for this frame.
    bool used = SendUpdateEventToSelectedObject();
    if (system && system->SendNavigationEvents()) {
        if (!used) {
            used = SendMoveEventToSelectedObject();
        }
        if (!used) {
            SendSubmitEventToSelectedObject();
        }
    }
    // Touches take precedence: while any touch is reported the mouse is not processed, so one
    // gesture cannot act twice.
    if (!ProcessTouchEvents() && GetInput().MousePresent()) {
        ProcessMouseEvent();
    }
}

bool PointerInputModule::IsPointerOverGameObject(int pointerId) const {
    const PointerEventData* data = GetLastPointerEventData(pointerId);
    return data && data->pointerEnter;
}

// Null for an id with no record. The map keeps ownership, and a touch's record goes once the
// finger lifts, so do not store the result.
PointerEventData* PointerInputModule::GetLastPointerEventData(int pointerId) const {
    const auto it = m_PointerData.find(pointerId);
    return it == m_PointerData.end() ? nullptr : it->second.get();
}

// Navigation.

GameObject* PointerInputModule::SelectedObject() const {
    EventSystem* system = GetEventSystem();
    return system ? system->CurrentSelectedGameObject() : nullptr;
}

bool PointerInputModule::SendUpdateEventToSelectedObject() {
    GameObject* selected = SelectedObject();
    if (selected == nullptr) {
        return false;
    }
    BaseEventData& data = GetBaseEventData();
    ExecuteEvents::Execute(selected, data, &IUpdateSelectedHandler::OnUpdateSelected);
    return data.Used();
}

Vector2 PointerInputModule::GetRawMoveVector() const {
    const BaseInput& input = GetInput();
    Vector2 move(input.GetAxisRaw(m_HorizontalAxis), input.GetAxisRaw(m_VerticalAxis));
    // On the frame the button goes down a partly risen axis counts in full, so 0.3 becomes 1. Zero
    // stays zero, for instance when opposite keys cancel out.
    if (input.GetButtonDown(m_HorizontalAxis)) {
        move.x = move.x < 0 ? -1.0f : (move.x > 0 ? 1.0f : 0.0f);
    }
    if (input.GetButtonDown(m_VerticalAxis)) {
        move.y = move.y < 0 ? -1.0f : (move.y > 0 ? 1.0f : 0.0f);
    }
    return move;
}

// Limits how often a held direction repeats. With a delay of 0.5 s and 10 actions per second,
// moves go out at 0, just after 0.5, then about every 0.1 s. The longer wait applies only while
// the count is 1.
bool PointerInputModule::SendMoveEventToSelectedObject() {
    const double time = Time::UnscaledTime();
    const Vector2 movement = GetRawMoveVector();
    if (std::abs(movement.x) < 1e-6f && std::abs(movement.y) < 1e-6f) {
        // Back at rest the count restarts, so the next push is again followed by the long delay.
        m_ConsecutiveMoveCount = 0;
        return false;
    }
    const BaseInput& input = GetInput();
    bool allow = input.GetButtonDown(m_HorizontalAxis) || input.GetButtonDown(m_VerticalAxis);
    // Compared with the last move sent, not with last frame. Less than 90 degrees apart is
    // similar; going from right to up gives a dot product of 0, which counts as a new direction.
    const bool similarDir = glm::dot(movement, m_LastMoveVector) > 0;
    if (!allow) {
        if (similarDir && m_ConsecutiveMoveCount == 1) {
            allow = time > m_PrevActionTime + m_RepeatDelay;
        } else {
            allow = time > m_PrevActionTime + 1.0 / m_InputActionsPerSecond;
        }
    }
    if (!allow) {
        return false;
    }
    AxisEventData& data = GetAxisEventData(movement.x, movement.y, MOVE_DEAD_ZONE);
    if (data.moveDir != MoveDirection::None) {
        ExecuteEvents::Execute(SelectedObject(), data, &IMoveHandler::OnMove);
        // A new direction starts again at 1 after the increment below, so it gets its own initial
        // delay.
        if (!similarDir) {
            m_ConsecutiveMoveCount = 0;
        }
        ++m_ConsecutiveMoveCount;
        m_PrevActionTime = time;
        m_LastMoveVector = movement;
    } else {
        m_ConsecutiveMoveCount = 0;
    }
    return data.Used();
}

bool PointerInputModule::SendSubmitEventToSelectedObject() {
    // Read once, so a cancel in the same frame goes to the same object even if the submit handler
    // changes the selection.
    GameObject* selected = SelectedObject();
    if (selected == nullptr) {
        return false;
    }
    BaseEventData& data = GetBaseEventData();
    if (GetInput().GetButtonDown(m_SubmitButton)) {
        ExecuteEvents::Execute(selected, data, &ISubmitHandler::OnSubmit);
    }
    if (GetInput().GetButtonDown(m_CancelButton)) {
        ExecuteEvents::Execute(selected, data, &ICancelHandler::OnCancel);
    }
    return data.Used();
}

// Pointer data.

bool PointerInputModule::GetPointerData(int id, PointerEventData*& data, bool create) {
    // Returns true only when a record was created, not when one was found. Callers rely on this to
    // set the first position before working out a delta.
    auto it = m_PointerData.find(id);
    if (it != m_PointerData.end()) {
        data = it->second.get();
        return false;
    }
    if (!create) {
        data = nullptr;
        return false;
    }
    auto created = std::make_unique<PointerEventData>(GetEventSystem());
    created->pointerId = id;
    // Taken before ownership moves into the map. The object itself does not move, so the pointer
    // stays valid while the entry exists.
    data = created.get();
    m_PointerData.emplace(id, std::move(created));
    return true;
}

// Destroys the record, so references to it end here. The remembered input pointer is dropped
// first, so that it does not name a missing record.
void PointerInputModule::RemovePointerData(int id) {
    if (m_HasInputPointer && m_InputPointerId == id) {
        m_HasInputPointer = false;
    }
    m_PointerData.erase(id);
}

PointerEventData& PointerInputModule::GetTouchPointerEventData(const Touch& touch, bool& pressed,
                                                               bool& released) {
    PointerEventData* data = nullptr;
    const bool created = GetPointerData(touch.fingerId, data, true);
    data->Reset();
    // A finger without a record counts as pressed in whatever phase it is first seen, so a missed
    // start still gives a press. One first seen as ended is pressed and released in the same
    // frame.
    pressed = created || touch.phase == TouchPhase::Began;
    released = touch.phase == TouchPhase::Canceled || touch.phase == TouchPhase::Ended;
    if (created) {
        data->position = touch.position;
    }
    // Needs the previous position, so it comes before the position is overwritten.
    data->delta = pressed ? Vector2(0, 0) : touch.position - data->position;
    data->position = touch.position;
    data->button = InputButton::Left;
    if (touch.phase == TouchPhase::Canceled) {
        // With no object under it, a cancelled touch is released over nothing instead of clicking
        // what it last touched.
        data->pointerCurrentRaycast = {};
    } else {
        std::vector<RaycastResult> hits;
        if (EventSystem* system = GetEventSystem()) {
            system->RaycastAll(*data, hits);
        }
        data->pointerCurrentRaycast = FindFirstRaycast(hits);
    }
    return *data;
}

PointerInputModule::FramePressState PointerInputModule::StateForMouseButton(int button) const {
    const bool pressed = GetInput().GetMouseButtonDown(button);
    const bool released = GetInput().GetMouseButtonUp(button);
    // A quick click can go down and up between two frames, and both halves must be reported.
    if (pressed && released) {
        return FramePressState::PressedAndReleased;
    }
    if (pressed) {
        return FramePressState::Pressed;
    }
    return released ? FramePressState::Released : FramePressState::NotChanged;
}

const PointerInputModule::MouseState& PointerInputModule::GetMousePointerEventData(int id) {
    PointerEventData* left = nullptr;
    // Each mouse id takes three keys, one per button, hence the step of 3.
    const bool created = GetPointerData(MOUSE_LEFT_ID - 3 * id, left, true);
    left->Reset();
    const Vector2 position = GetInput().MousePosition();
    // Without this the first delta would be the distance from the record's initial position.
    // Later, moving from x 100 to 130 gives 30.
    if (created) {
        left->position = position;
    }
    left->delta = position - left->position;
    left->position = position;
    left->scrollDelta = GetInput().MouseScrollDelta();
    left->button = InputButton::Left;
    std::vector<RaycastResult> hits;
    if (EventSystem* system = GetEventSystem()) {
        system->RaycastAll(*left, hits);
    }
    left->pointerCurrentRaycast = FindFirstRaycast(hits);

    // The other buttons share the left button's position and hover, but keep their own press state.
    PointerEventData* right = nullptr;
    GetPointerData(MOUSE_RIGHT_ID - 3 * id, right, true);
    PointerEventData* middle = nullptr;
    GetPointerData(MOUSE_MIDDLE_ID - 3 * id, middle, true);
    for (PointerEventData* other : {right, middle}) {
        other->Reset();
        other->position = left->position;
        other->delta = left->delta;
        other->scrollDelta = left->scrollDelta;
        other->pointerCurrentRaycast = left->pointerCurrentRaycast;
        other->pointerEnter = left->pointerEnter;
    }
    right->button = InputButton::Right;
    middle->button = InputButton::Middle;

    // The states point into m_PointerData, and m_MouseState is refilled on each call, so the
    // returned reference describes the current frame only.
    m_MouseState.buttons[0] = {InputButton::Left, StateForMouseButton(0), left};
    m_MouseState.buttons[1] = {InputButton::Right, StateForMouseButton(1), right};
    m_MouseState.buttons[2] = {InputButton::Middle, StateForMouseButton(2), middle};
    return m_MouseState;
}

bool PointerInputModule::ShouldStartDrag(Vector2 pressPos, Vector2 currentPos, float threshold,
                                         bool useDragThreshold) {
    if (!useDragThreshold) {
        return true;
    }
    // Squared lengths avoid a square root. With a threshold of 10, a move of (6, 8) gives 100
    // against 100 and just starts the drag.
    const Vector2 d = pressPos - currentPos;
    return glm::dot(d, d) >= threshold * threshold;
}

// Pressing something whose select handler is already selected keeps the selection. Pressing a
// different selectable object clears it too; this method does not select the new one.
void PointerInputModule::DeselectIfSelectionChanged(GameObject* currentOverGo, BaseEventData& data) {
    EventSystem* system = GetEventSystem();
    if (system == nullptr) {
        return;
    }
    // A press on something that cannot be selected clears the selection.
    GameObject* selectHandler = ExecuteEvents::GetEventHandler<ISelectHandler>(currentOverGo);
    if (selectHandler != system->CurrentSelectedGameObject()) {
        system->SetSelectedGameObject(nullptr, data);
    }
}

void PointerInputModule::CancelPress(PointerEventData& pointer) {
    // Idle pointers are skipped, so they get no stray release. A null target still sends pointer
    // up and end drag.
    if (pointer.PointerPress() != nullptr || pointer.pointerDrag) {
        ReleaseMouse(pointer, nullptr);
    }
}

void PointerInputModule::ClearSelection() {
    BaseEventData& data = GetBaseEventData();
    // Presses and hover end first, because the reset below wipes the state that tells which
    // objects to notify.
    for (auto& [id, pointer] : m_PointerData) {
        CancelPress(*pointer);
        HandlePointerExitAndEnter(*pointer, nullptr);
    }
    // Reset in place, not freed: a handler (a click that switches the event system off) can get here
    // while that very pointer is still being processed.
    for (auto& [id, pointer] : m_PointerData) {
        // The assignment replaces the whole record, so the id is carried over to keep matching its
        // map key.
        const int pointerId = pointer->pointerId;
        *pointer = PointerEventData(GetEventSystem());
        pointer->pointerId = pointerId;
    }
    m_HasInputPointer = false;
    if (EventSystem* system = GetEventSystem()) {
        system->SetSelectedGameObject(nullptr, data);
    }
}

// Presses.

void PointerInputModule::StartPress(PointerEventData& pointer, GameObject* currentOverGo) {
    // The object that handles pointer down becomes the pressed one. Without one the click handler
    // takes its place, so objects that only listen for clicks can still be clicked.
    GameObject* newPressed =
        ExecuteEvents::ExecuteHierarchy(currentOverGo, pointer, &IPointerDownHandler::OnPointerDown);
    Guarded("PointerInputModule.OnPressStarted", [&] { OnPressStarted(currentOverGo); });
    if (newPressed == nullptr) {
        newPressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentOverGo);
    }
    const double time = Time::UnscaledTime();
    // Still looks at the previous press, as clickTime is updated further down. Quick presses on A,
    // A and B count 1, 2 and 1.
    if (newPressed != nullptr && newPressed == pointer.lastPress.Get()) {
        pointer.clickCount = time - pointer.clickTime < REPEATED_CLICK_WINDOW ? pointer.clickCount + 1 : 1;
    } else {
        pointer.clickCount = 1;
    }
    pointer.SetPointerPress(newPressed);
    pointer.rawPointerPress = Ref<GameObject>(currentOverGo);
    pointer.clickTime = time;
    // The drag target is fixed at press time, so the drag stays with it when the pointer leaves.
    // It may differ from the pressed object, as with a button inside a scrolling list.
    pointer.pointerDrag = Ref<GameObject>(ExecuteEvents::GetEventHandler<IDragHandler>(currentOverGo));
    if (pointer.pointerDrag) {
        ExecuteEvents::Execute(pointer.pointerDrag.Get(), pointer,
                               &IInitializePotentialDragHandler::OnInitializePotentialDrag);
    }
    m_InputPointerId = pointer.pointerId;
    m_HasInputPointer = true;
}

bool PointerInputModule::ProcessTouchEvents() {
    const BaseInput& input = GetInput();
    const int count = input.TouchCount();
    for (int i = 0; i < count; ++i) {
        const Touch touch = input.GetTouch(i);
        bool pressed = false;
        bool released = false;
        PointerEventData& pointer = GetTouchPointerEventData(touch, pressed, released);
        ProcessTouchPress(pointer, pressed, released);
        // ProcessTouchPress has already sent the exit for a lifted finger; ProcessMove would enter
        // the object again.
        if (!released) {
            ProcessMove(pointer);
            ProcessDrag(pointer);
        } else {
            // The next touch with this finger id then gets a new record and counts as a press.
            RemovePointerData(pointer.pointerId);
        }
    }
    return count > 0;
}

void PointerInputModule::ProcessTouchPress(PointerEventData& pointer, bool pressed, bool released) {
    GameObject* currentOverGo = pointer.pointerCurrentRaycast.gameObject;
    if (pressed) {
        pointer.eligibleForClick = true;
        pointer.delta = {0, 0};
        pointer.dragging = false;
        pointer.useDragThreshold = true;
        pointer.pressPosition = pointer.position;
        pointer.pointerPressRaycast = pointer.pointerCurrentRaycast;
        DeselectIfSelectionChanged(currentOverGo, pointer);
        // A finger has no hover before it lands, so the enter event goes out here, ahead of
        // pointer down.
        if (pointer.pointerEnter.Get() != currentOverGo) {
            HandlePointerExitAndEnter(pointer, currentOverGo);
            pointer.pointerEnter = Ref<GameObject>(currentOverGo);
        }
        StartPress(pointer, currentOverGo);
    }
    // Tested separately from the press, so a tap that starts and ends within one frame runs both
    // parts.
    if (released) {
        ReleaseMouse(pointer, currentOverGo);
        // A finger that lifts leaves whatever it was over; there is no hover without a touch.
        HandlePointerExitAndEnter(pointer, nullptr);
    }
}

void PointerInputModule::ProcessMouseEvent(int id) {
    const MouseState& mouse = GetMousePointerEventData(id);
    const ButtonState& left = mouse.Get(InputButton::Left);
    m_CurrentFocusedGameObject = Ref<GameObject>(left.data->pointerCurrentRaycast.gameObject);

    // The press comes before the drag, so that ProcessDrag finds this press's drag target and
    // start position.
    ProcessMousePress(left);
    // Only the left record drives hover, since the three buttons share one position; moving the
    // others too would repeat enter and exit events.
    ProcessMove(*left.data);
    ProcessDrag(*left.data);
    ProcessMousePress(mouse.Get(InputButton::Right));
    ProcessDrag(*mouse.Get(InputButton::Right).data);
    ProcessMousePress(mouse.Get(InputButton::Middle));
    ProcessDrag(*mouse.Get(InputButton::Middle).data);

    if (left.data->IsScrolling()) {
        GameObject* scrollHandler =
            ExecuteEvents::GetEventHandler<IScrollHandler>(left.data->pointerCurrentRaycast.gameObject);
        ExecuteEvents::ExecuteHierarchy(scrollHandler, *left.data, &IScrollHandler::OnScroll);
    }
}

void PointerInputModule::ProcessMousePress(const ButtonState& button) {
    PointerEventData& pointer = *button.data;
    GameObject* currentOverGo = pointer.pointerCurrentRaycast.gameObject;
    if (button.PressedThisFrame()) {
        pointer.eligibleForClick = true;
        pointer.delta = {0, 0};
        pointer.dragging = false;
        pointer.useDragThreshold = true;
        pointer.pressPosition = pointer.position;
        pointer.pointerPressRaycast = pointer.pointerCurrentRaycast;
        DeselectIfSelectionChanged(currentOverGo, pointer);
        StartPress(pointer, currentOverGo);
    }
    if (button.ReleasedThisFrame()) {
        ReleaseMouse(pointer, currentOverGo);
        // If the object now under the mouse is not the hovered one, hover is cleared completely
        // and then built up again.
        if (currentOverGo != pointer.pointerEnter.Get()) {
            HandlePointerExitAndEnter(pointer, nullptr);
            HandlePointerExitAndEnter(pointer, currentOverGo);
        }
    } else if (!button.PressedThisFrame() && !GetInput().GetMouseButton(static_cast<int>(button.button))) {
        // A release this module never saw (fingers had the input that frame): the press ends over nothing.
        CancelPress(pointer);
    }
}

// Ends a press in a fixed order: pointer up, then click or drop, then end drag, with the press
// state cleared in between. A null object means a release over nothing.
void PointerInputModule::ReleaseMouse(PointerEventData& pointer, GameObject* currentOverGo) {
    ExecuteEvents::Execute(pointer.PointerPress(), pointer, &IPointerUpHandler::OnPointerUp);
    Guarded("PointerInputModule.OnPressEnded", [&] { OnPressEnded(currentOverGo); });
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentOverGo);
    // Read again after the pointer up handler and the hook have run, as they may have changed the
    // press.
    GameObject* pressed = pointer.PointerPress();
    // A click needs the release to resolve to the pressed object, so sliding off a button cancels
    // it. An object that is both pressed and dragged still gets its click when released over
    // itself, and then no drop is sent.
    if (pressed != nullptr && pressed == clickHandler && pointer.eligibleForClick) {
        ExecuteEvents::Execute(pressed, pointer, &IPointerClickHandler::OnPointerClick);
        Guarded("PointerInputModule.OnClickCompleted", [&] { OnClickCompleted(pressed); });
    } else if (pointer.pointerDrag && pointer.dragging) {
        ExecuteEvents::ExecuteHierarchy(currentOverGo, pointer, &IDropHandler::OnDrop);
    }
    pointer.eligibleForClick = false;
    pointer.SetPointerPress(nullptr);
    pointer.rawPointerPress = nullptr;
    // The press is already cleared when OnEndDrag runs, but dragging and pointerDrag are still set
    // for the handler and reset only afterwards.
    if (pointer.pointerDrag && pointer.dragging) {
        ExecuteEvents::Execute(pointer.pointerDrag.Get(), pointer, &IEndDragHandler::OnEndDrag);
    }
    pointer.dragging = false;
    pointer.pointerDrag = nullptr;
    m_InputPointerId = pointer.pointerId;
    m_HasInputPointer = true;
}

void PointerInputModule::ProcessMove(PointerEventData& pointer) {
    HandlePointerExitAndEnter(pointer, pointer.pointerCurrentRaycast.gameObject);
}

void PointerInputModule::ProcessDrag(PointerEventData& pointer) {
    // A resting pointer sends no drag events, even in the middle of a drag.
    if (!pointer.IsPointerMoving() || !pointer.pointerDrag) {
        return;
    }
    EventSystem* system = GetEventSystem();
    const float threshold = system ? static_cast<float>(system->PixelDragThreshold()) : 10.0f;
    if (!pointer.dragging &&
        ShouldStartDrag(pointer.pressPosition, pointer.position, threshold, pointer.useDragThreshold)) {
        // The handler runs while dragging is still false. OnDrag follows in the same frame, so the
        // movement that crossed the threshold is not lost.
        ExecuteEvents::Execute(pointer.pointerDrag.Get(), pointer, &IBeginDragHandler::OnBeginDrag);
        pointer.dragging = true;
    }
    if (pointer.dragging) {
        // Once dragging, the press no longer ends in a click.
        if (pointer.PointerPress() != pointer.pointerDrag.Get()) {
            // Another object has taken over the drag, so the pressed one gets its pointer up now.
            // Dragging a list by one of its buttons releases the button, and the later release
            // finds nothing to click.
            ExecuteEvents::Execute(pointer.PointerPress(), pointer, &IPointerUpHandler::OnPointerUp);
            pointer.eligibleForClick = false;
            pointer.SetPointerPress(nullptr);
            pointer.rawPointerPress = nullptr;
        }
        ExecuteEvents::Execute(pointer.pointerDrag.Get(), pointer, &IDragHandler::OnDrag);
    }
}

} // namespace engine
