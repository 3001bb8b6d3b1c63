/*
 * Fills the screen from the current level at each opening and holds the restart button back for a
 * while. Attaching binds the buttons and the stamina widget; opening then writes the values, hides
 * the restart button and starts the routine that brings it back.
 */
#include "game/screens/UILose_Window.h"

#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "game/gameplay/Config.h"
#include "game/gameplay/LevelControl.h"
#include "game/screens/ScreenControls.h"
#include "game/screens/UIWidgetVit.h"

namespace upright {

UPRIGHT_COMPONENT(UILose_Window);

namespace {
constexpr std::string_view WINDOW = "UILose_Window";
}

void UILose_Window::OnAttach() {
    AddPress(WINDOW, "btnContinue", GetTrans("btnContinue"),
             UIPointerListner::Handler(this, &UILose_Window::OnContinuePress));
    AddClick(WINDOW, "btnRestart", GetTrans("btnRestart"),
             engine::Delegate<void()>(this, &UILose_Window::OnRestartClicked));
    AddPress(WINDOW, "BtnSkip", GetTrans("BtnSkip"),
             UIPointerListner::Handler(this, &UILose_Window::OnSkipPress));
    AttachControllerOnWidget<UIWidgetVit>(GetTrans("Widget_Vit"));
}

void UILose_Window::OnOpenWindow() {
    UIWindow::OnOpenWindow();
    // Needed on each opening, because the routine of an earlier one has left the button visible.
    SetActive(GetTrans("btnRestart"), false);
    LevelControl* level = LevelControl::Instance();
    if (level != nullptr) {
        // Without a current level the label keeps its former text, while the bar below is still
        // filled.
        if (const auto current = level->CurLevel()) {
            SetText(GetTrans("TxtLevel"), std::to_string(current->level));
        }
        if (auto* progress = ComponentOf<engine::Image>(GetTrans("Progress"))) {
            progress->SetFillAmount(level->CurrentProgress());
        }
    }
    SetActive(GetTrans("Skip"), true);
    StartRoutine(DelayShowRestart());
}

engine::Routine UILose_Window::DelayShowRestart() {
    co_await engine::WaitSeconds{Config::BTN_DELAY_DURATION};
    SetActive(GetTrans("btnRestart"), true);
}

} // namespace upright
