/*
 * Shows a message with one or two buttons and runs the action that belongs to the button pressed.
 * SetData only stores content, labels and actions; OnOpenWindow puts them on screen, so SetData
 * has to come first. A button runs its action and then CloseSelf, which hides the box and resets
 * it through OnCloseWindow for the next use.
 */
#include "game/ui/PromptBox.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/TextUtility.h"

namespace upright {

UPRIGHT_COMPONENT(PromptBox);

namespace {
constexpr int TEXT_OK = 7;
constexpr int TEXT_CANCEL = 8;

// Gives nullptr for a missing child as well as for one without a Text, so a template may lack a
// label; OnOpenWindow then skips it.
engine::Text* TextOf(engine::Transform* trans) {
    return trans ? trans->GetGameObject().GetComponent<engine::Text>() : nullptr;
}
} // namespace

void PromptBox::OnAttach() {
    m_txtOK = engine::Ref<engine::Text>(TextOf(GetTrans(GetTrans("btnOK"), "txtOK")));
    m_txtCancel = engine::Ref<engine::Text>(TextOf(GetTrans(GetTrans("btnCancel"), "txtCancel")));
    m_txtContent = engine::Ref<engine::Text>(TextOf(GetTrans("txtContent")));
    if (engine::Transform* ok = GetTrans("btnOK")) {
        if (auto* button = ok->GetGameObject().GetComponent<engine::Button>()) {
            button->OnClick().AddListener(engine::Delegate<void()>(this, &PromptBox::OnOkClick));
        }
    }
    if (engine::Transform* cancel = GetTrans("btnCancel")) {
        if (auto* button = cancel->GetGameObject().GetComponent<engine::Button>()) {
            button->OnClick().AddListener(engine::Delegate<void()>(this, &PromptBox::OnCancelClick));
        }
    }
}

void PromptBox::SetData(const std::string& content, Action ok, Action cancel,
                        std::optional<std::string> okStr, std::optional<std::string> cancelStr,
                        bool singleBtn) {
    // Content and button mode are overwritten by every call, so leaving out singleBtn brings the
    // Cancel button back.
    m_singleBtn = singleBtn;
    m_content = content;
    if (ok) {
        m_okAction = std::move(ok);
    }
    if (cancel) {
        m_cancelAction = std::move(cancel);
    }
    if (okStr) {
        m_okStr = std::move(okStr);
    }
    if (cancelStr) {
        m_cancelStr = std::move(cancelStr);
    }
}

void PromptBox::OnOpenWindow() {
    UIWindow::OnOpenWindow();
    // Set both ways at each opening, because a reused box may have been shown with OK alone
    // before.
    SetActive(GetTrans("btnCancel"), !m_singleBtn);
    if (m_txtContent) {
        m_txtContent->SetText(m_content);
    }
    if (m_okStr && m_txtOK) {
        m_txtOK->SetText(*m_okStr);
    }
    if (m_cancelStr && m_txtCancel) {
        m_txtCancel->SetText(*m_cancelStr);
    }
}

void PromptBox::OnCloseWindow() {
    UIWindow::OnCloseWindow();
    m_okAction = nullptr;
    m_cancelAction = nullptr;
    m_content.clear();
    // Puts the default labels back, so custom ones do not carry over to the next prompt. Before
    // the first close no defaults are stored, and the template's own labels stay unless SetData
    // gives others.
    m_okStr = TextUtility::GetText(TEXT_OK);
    m_cancelStr = TextUtility::GetText(TEXT_CANCEL);
}

void PromptBox::OnOkClick() {
    // A copy: the action may open another prompt, and closing clears the stored one.
    if (Action action = m_okAction) {
        action();
    }
    CloseSelf();
}

void PromptBox::OnCancelClick() {
    if (Action action = m_cancelAction) {
        action();
    }
    CloseSelf();
}

void PromptBox::CloseSelf() {
    GetGameObject().SetActive(false);
    OnCloseWindow();
}

} // namespace upright
