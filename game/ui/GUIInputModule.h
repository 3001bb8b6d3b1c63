#pragma once
#include "engine/assets/ComponentFields.h"
#include "engine/ui/PointerInputModule.h"

namespace upright {

// The UI's input module: the toolkit's standard pointer and navigation behaviour, and at the three
// moments a press starts, a press ends and a click completes it reports the UI object to the window
// manager (which plays UI sounds, raises the UI events and calls the window). Every mouse button does so.
class GUIInputModule : public engine::PointerInputModule {
public:
    std::string_view TypeName() const override { return "GUIInputModule"; }
    // The standard module's settings: horizontalAxis, verticalAxis, submitButton, cancelButton,
    // inputActionsPerSecond, repeatDelay, forceModuleActive.
    static void DescribeFields(engine::ComponentFields<GUIInputModule>& fields);

protected:
    void OnPressStarted(engine::GameObject* currentOverGo) override;
    void OnPressEnded(engine::GameObject* currentOverGo) override;
    void OnClickCompleted(engine::GameObject* clicked) override;
};

} // namespace upright
