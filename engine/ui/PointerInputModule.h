#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/ui/BaseInputModule.h"

namespace engine {

template <typename C> class ComponentFields;

// The standard pointer input of the UI: touches (when there are any) or else the mouse's three buttons
// and wheel, and navigation from the axes and the submit and cancel buttons. Press, release and click
// run through virtual steps, and three hooks (OnPressStarted, OnPressEnded, OnClickCompleted) report
// the objects concerned, so a game module can add to them without redoing the rest. Nothing is
// processed while a desktop window has no focus.
class PointerInputModule : public BaseInputModule {
public:
    // Template fields of a module derived from this one (definition in UIFields.h).
    template <typename C> static void DescribeModuleFields(ComponentFields<C>& fields);

    static constexpr int MOUSE_LEFT_ID = -1;
    static constexpr int MOUSE_RIGHT_ID = -2;
    static constexpr int MOUSE_MIDDLE_ID = -3;
    // A press within this much unscaled time of the last one on the same object counts as a repeat click.
    static constexpr float REPEATED_CLICK_WINDOW = 0.3f;
    static constexpr float MOVE_DEAD_ZONE = 0.6f;

    enum class InputMode { Mouse = 0, Buttons = 1 };
    enum class FramePressState { Pressed, Released, PressedAndReleased, NotChanged };

    // Settings.
    const std::string& HorizontalAxis() const { return m_HorizontalAxis; }
    void SetHorizontalAxis(std::string axis) { m_HorizontalAxis = std::move(axis); }
    const std::string& VerticalAxis() const { return m_VerticalAxis; }
    void SetVerticalAxis(std::string axis) { m_VerticalAxis = std::move(axis); }
    const std::string& SubmitButton() const { return m_SubmitButton; }
    void SetSubmitButton(std::string button) { m_SubmitButton = std::move(button); }
    const std::string& CancelButton() const { return m_CancelButton; }
    void SetCancelButton(std::string button) { m_CancelButton = std::move(button); }
    float InputActionsPerSecond() const { return m_InputActionsPerSecond; }
    void SetInputActionsPerSecond(float rate) { m_InputActionsPerSecond = rate; }
    float RepeatDelay() const { return m_RepeatDelay; }
    void SetRepeatDelay(float delay) { m_RepeatDelay = delay; }
    bool ForceModuleActive() const { return m_ForceModuleActive; }
    void SetForceModuleActive(bool force) { m_ForceModuleActive = force; }
    bool AllowActivationOnMobileDevice() const { return m_ForceModuleActive; }
    void SetAllowActivationOnMobileDevice(bool allow) { m_ForceModuleActive = allow; }
    InputMode GetInputMode() const { return InputMode::Mouse; }
    // The object under the left mouse pointer.
    GameObject* GetCurrentFocusedGameObject() const { return m_CurrentFocusedGameObject.Get(); }
    virtual bool ForceAutoSelect() const { return false; }

    // Module operations.
    bool IsModuleSupported() const override;
    bool ShouldActivateModule() const override;
    void ActivateModule() override;
    void DeactivateModule() override;
    void UpdateModule() override;
    void Process() override;
    bool IsPointerOverGameObject(int pointerId) const override;

    // The pointer data of a finger id or mouse id, or nullptr.
    PointerEventData* GetLastPointerEventData(int pointerId) const;

protected:
    // The three moments a game module hooks into: a press started over currentOverGo (the raycast
    // hit), a press ended with currentOverGo under the pointer, a click completed on the object that
    // took it. Called inside a guard that logs whatever they throw.
    virtual void OnPressStarted(GameObject* /*currentOverGo*/) {}
    virtual void OnPressEnded(GameObject* /*currentOverGo*/) {}
    virtual void OnClickCompleted(GameObject* /*clicked*/) {}

    struct ButtonState {
        InputButton button = InputButton::Left;
        FramePressState state = FramePressState::NotChanged;
        PointerEventData* data = nullptr;
        bool PressedThisFrame() const {
            return state == FramePressState::Pressed || state == FramePressState::PressedAndReleased;
        }
        bool ReleasedThisFrame() const {
            return state == FramePressState::Released || state == FramePressState::PressedAndReleased;
        }
    };
    struct MouseState {
        ButtonState buttons[3];
        const ButtonState& Get(InputButton button) const { return buttons[static_cast<int>(button)]; }
    };

    // Navigation: update, move (with repeat), submit and cancel to the selected object.
    virtual bool SendUpdateEventToSelectedObject();
    virtual bool SendMoveEventToSelectedObject();
    virtual bool SendSubmitEventToSelectedObject();
    Vector2 GetRawMoveVector() const;

    // Pointers.
    virtual bool ProcessTouchEvents();
    virtual void ProcessTouchPress(PointerEventData& pointer, bool pressed, bool released);
    virtual void ProcessMouseEvent(int id = 0);
    virtual void ProcessMousePress(const ButtonState& button);
    virtual void ReleaseMouse(PointerEventData& pointer, GameObject* currentOverGo);
    virtual void ProcessMove(PointerEventData& pointer);
    virtual void ProcessDrag(PointerEventData& pointer);
    virtual bool ShouldIgnoreEventsOnNoFocus() const { return GetInput().IsDesktop(); }

    PointerEventData& GetTouchPointerEventData(const Touch& touch, bool& pressed, bool& released);
    const MouseState& GetMousePointerEventData(int id = 0);
    // Returns true when the data was created by this call.
    bool GetPointerData(int id, PointerEventData*& data, bool create);
    void RemovePointerData(int id);
    FramePressState StateForMouseButton(int button) const;
    static bool ShouldStartDrag(Vector2 pressPos, Vector2 currentPos, float threshold, bool useDragThreshold);
    void DeselectIfSelectionChanged(GameObject* currentOverGo, BaseEventData& data);
    // Ends a press and its drag as a release over nothing: pointer-up and end-drag, no click, no drop.
    void CancelPress(PointerEventData& pointer);
    // Cancels every press, sends exits and deselects.
    void ClearSelection();

private:
    void StartPress(PointerEventData& pointer, GameObject* currentOverGo);
    // The event system's selected object, or nullptr (also without an event system).
    GameObject* SelectedObject() const;

    std::string m_HorizontalAxis = "Horizontal";
    std::string m_VerticalAxis = "Vertical";
    std::string m_SubmitButton = "Submit";
    std::string m_CancelButton = "Cancel";
    float m_InputActionsPerSecond = 10;
    float m_RepeatDelay = 0.5f;
    bool m_ForceModuleActive = false;

    double m_PrevActionTime = 0;
    Vector2 m_LastMoveVector{0, 0};
    int m_ConsecutiveMoveCount = 0;
    Vector2 m_LastMousePosition{0, 0};
    Vector2 m_MousePosition{0, 0};
    Ref<GameObject> m_CurrentFocusedGameObject;
    int m_InputPointerId = 0;
    bool m_HasInputPointer = false;

    std::map<int, std::unique_ptr<PointerEventData>> m_PointerData;
    MouseState m_MouseState;
};

} // namespace engine
