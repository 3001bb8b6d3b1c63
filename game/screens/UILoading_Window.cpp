#include "game/screens/UILoading_Window.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "game/screens/LoadingText.h"

namespace upright {

UPRIGHT_COMPONENT(UILoading_Window);

void UILoading_Window::OnAttach() {
    if (engine::Transform* text = GetTrans("Text")) {
        m_text = engine::Ref<engine::Text>(text->GetGameObject().GetComponent<engine::Text>());
    }
}

void UILoading_Window::OnOpenWindow() {
    UIWindow::OnOpenWindow();
    if (!m_text) {
        return;
    }
    // A reopened window starts one animation, not a second beside the first.
    m_tweener.Kill();
    m_tweener = RevealLoadingText(*m_text, TEXT_ID, false);
}

void UILoading_Window::OnCloseWindow() {
    UIWindow::OnCloseWindow();
    m_tweener.Kill();
    if (m_text) {
        m_text->SetText("");
    }
}

} // namespace upright
