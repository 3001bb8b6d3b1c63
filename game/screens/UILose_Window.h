#pragma once
#include <string_view>

#include "engine/core/Routine.h"
#include "game/ui/UIWindow.h"

namespace engine {
class GameObject;
}

namespace upright {

// An older lose screen: level number, progress, the stamina widget, and a restart button that appears a
// moment after the window. Its buttons do nothing; no flow opens it today (the free-continue window is
// the lose screen).
class UILose_Window : public UIWindow {
public:
    std::string_view TypeName() const override { return "UILose_Window"; }

    void OnAttach() override;
    void OnOpenWindow() override;

    void OnContinuePress(engine::GameObject*) {}
    void OnRestartClicked() {}
    void OnSkipPress(engine::GameObject*) {}

private:
    engine::Routine DelayShowRestart();
};

} // namespace upright
