#include "game/screens/UIAdLoading_Window.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "game/screens/LoadingText.h"

namespace upright {

UPRIGHT_COMPONENT(UIAdLoading_Window);

void UIAdLoading_Window::OnAttach() {
    if (engine::Transform* text = GetTrans("Text")) {
        m_text = engine::Ref<engine::Text>(text->GetGameObject().GetComponent<engine::Text>());
    }
}

void UIAdLoading_Window::OnOpenWindow() {
    UIWindow::OnOpenWindow();
    if (!m_text) {
        return;
    }
    m_tweener.Kill();
    m_tweener = RevealLoadingText(*m_text, TEXT_ID, true);
}

void UIAdLoading_Window::OnCloseWindow() {
    UIWindow::OnCloseWindow();
    m_tweener.Kill();
    if (m_text) {
        m_text->SetText("");
    }
}

} // namespace upright
