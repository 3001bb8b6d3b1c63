/*
 * Counts down from its opening and, once the time has run out, closes the window and asks for a
 * video ad. Opening refills the time and raises a flag, without which the frame hook returns at
 * once. While time is left, each frame draws the bar and the seconds. The button lowers the same
 * flag before closing, so a dismissed notice does not reach the ad request.
 */
#include "game/screens/UILevelWindAdTips_Window.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "game/flow/GameManager.h"
#include "game/gameplay/Config.h"
#include "game/screens/ScreenControls.h"
#include "game/ui/TextExt.h"

namespace upright {

UPRIGHT_COMPONENT(UILevelWindAdTips_Window);

namespace {
constexpr std::string_view WINDOW = "UILevelWindAdTips_Window";
}

void UILevelWindAdTips_Window::OnAttach() {
    m_txtCountdown = engine::Ref<TextExt>(ComponentOf<TextExt>(GetTrans("txtCountdown")));
    m_progressCountdown =
        engine::Ref<engine::Image>(ComponentOf<engine::Image>(GetTrans("progressCountdown")));
    AddPress(WINDOW, "btnOK", GetTrans("btnOK"),
             UIPointerListner::Handler(this, &UILevelWindAdTips_Window::OnOkClicked));
}

void UILevelWindAdTips_Window::OnOpenWindow() {
    UIWindow::OnOpenWindow();
    m_timeLeft = Config::LEVEL_WIND_AD_TIP_DURATION;
    m_counting = true;
    if (m_txtCountdown) {
        m_txtCountdown->SetText(WholeSecondsLeft(m_timeLeft));
    }
    if (m_progressCountdown) {
        m_progressCountdown->SetFillAmount(1);
    }
}

void UILevelWindAdTips_Window::OnOkClicked(engine::GameObject*) {
    m_counting = false;
    Close();
}

void UILevelWindAdTips_Window::Update() {
    if (!m_counting) {
        return;
    }
    // The frame that uses up the time still takes this branch: 0.010 s left minus a 0.016 s frame
    // gives -0.006, so the text helper must accept a value just below zero. The ending runs one
    // frame later.
    if (m_timeLeft > 0) {
        if (m_progressCountdown) {
            m_progressCountdown->SetFillAmount(m_timeLeft / Config::LEVEL_WIND_AD_TIP_DURATION);
        }
        m_timeLeft -= engine::Time::DeltaTime();
        if (m_txtCountdown) {
            m_txtCountdown->SetText(WholeSecondsLeft(m_timeLeft));
        }
        return;
    }
    // Lowered before Close so that a further frame cannot request the ad twice.
    m_counting = false;
    if (m_progressCountdown) {
        m_progressCountdown->SetFillAmount(0);
    }
    if (m_txtCountdown) {
        m_txtCountdown->SetText("");
    }
    Close();
    GameManager::Instance()->OpenVideoAd(Config::LEVEL_WIN);
}

} // namespace upright
