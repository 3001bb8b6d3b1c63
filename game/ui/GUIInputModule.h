#pragma once
#include "engine/assets/ComponentFields.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/PointerInputModule.h"

namespace upright {

// The UI's input module: the toolkit's standard pointer and navigation behaviour, and at the three
// moments a press starts, a press ends and a click completes it reports the UI object to the window
// manager (which plays UI sounds, raises the UI events and calls the window). Every mouse button does so.
// Keys and the gamepad move only within the window on top; their first press there (an arrow, or the
// submit key) puts the focus on its largest control rather than pressing anything, and the focused
// control shows it, larger, until the next pointer press.
class GUIInputModule : public engine::PointerInputModule {
public:
    std::string_view TypeName() const override { return "GUIInputModule"; }
    // The standard module's settings: horizontalAxis, verticalAxis, submitButton, cancelButton,
    // inputActionsPerSecond, repeatDelay, forceModuleActive.
    static void DescribeFields(engine::ComponentFields<GUIInputModule>& fields);

    // How much larger the focused control shows.
    static constexpr float FOCUS_SCALE = 1.12f;

    void Process() override;
    // The control the keys act on while it shows its focus, or nullptr.
    engine::GameObject* FocusedControl() const { return m_Marked ? &m_Marked->GetGameObject() : nullptr; }

protected:
    bool SendMoveEventToSelectedObject() override;
    void OnPressStarted(engine::GameObject* currentOverGo) override;
    void OnPressEnded(engine::GameObject* currentOverGo) override;
    void OnClickCompleted(engine::GameObject* clicked) override;
    void OnDisable() override;

private:
    bool NavigationKeyDown() const;
    void ShowFocus(engine::GameObject* control);

    bool m_KeyMode = false;
    bool m_FirstKey = false; // this frame's key starts the key mode
    engine::Ref<engine::Transform> m_Marked;
    engine::Vector3 m_MarkedScale{1.0f};
};

} // namespace upright
