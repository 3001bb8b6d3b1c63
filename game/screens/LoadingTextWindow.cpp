/*
 * Ties a looping text reveal to the time the window is open. OnAttach finds the text once,
 * OnOpenWindow starts the tween on it, and OnCloseWindow kills the tween before it clears the
 * text, so that no later step writes letters back.
 */
#include "game/screens/LoadingTextWindow.h"

#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "game/data/TextUtility.h"
#include "game/screens/ScreenControls.h"

namespace upright {

void LoadingTextWindow::OnAttach() {
    m_text = engine::Ref<engine::Text>(ComponentOf<engine::Text>(GetTrans("Text")));
}

void LoadingTextWindow::OnOpenWindow() {
    UIWindow::OnOpenWindow();
    // Without a Text part the window still opens, just with no reveal.
    if (!m_text) {
        return;
    }
    // A reopened window runs one reveal, not a second beside the first.
    m_tweener.Kill();
    m_text->SetText("");
    m_tweener = engine::DoText(*m_text, TextUtility::GetText(m_textId), REVEAL_DURATION);
    m_tweener.SetLoops(-1).SetUpdate(m_unscaledTime);
}

void LoadingTextWindow::OnCloseWindow() {
    UIWindow::OnCloseWindow();
    m_tweener.Kill();
    if (m_text) {
        m_text->SetText("");
    }
}

} // namespace upright
