/*
 * Shows the stamina count, its progress bar and the countdown to the next gain. The count and bar
 * are redrawn on opening, on refresh and on the change event, which is followed from opening to
 * closing. The countdown has no event and is rewritten each frame while stamina is below its
 * maximum.
 */
#include "game/screens/UIWidgetVit.h"

#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "game/core/EventDispatcher.h"
#include "game/core/EventID.h"
#include "game/flow/GameDataManager.h"
#include "game/gameplay/Config.h"
#include "game/screens/ScreenControls.h"
#include "game/ui/TextExt.h"

namespace upright {

UPRIGHT_COMPONENT(UIWidgetVit);

void UIWidgetVit::OnAttach() {
    if (!m_txtCountdown) {
        m_txtCountdown = engine::Ref<TextExt>(ComponentOf<TextExt>(GetTrans("countDown")));
    }
    m_progress = engine::Ref<engine::Image>(ComponentOf<engine::Image>(GetTrans("vitProgress")));
    // Clears the layout's text, which would otherwise show until the first frame update.
    if (m_txtCountdown) {
        m_txtCountdown->SetText("");
    }
}

void UIWidgetVit::OnOpenWindow() {
    UIWidgetController::OnOpenWindow();
    EventDispatcher::AddEventListener(EventID::EVENT_VIT_CHANGE, Callback<>(this, &UIWidgetVit::OnVitChange));
    RefreshWindow();
}

void UIWidgetVit::OnRefreshWindow() {
    UIWidgetController::OnRefreshWindow();
    RefreshWindow();
}

void UIWidgetVit::OnCloseWindow() {
    UIWidgetController::OnCloseWindow();
    EventDispatcher::RemoveEventListener(EventID::EVENT_VIT_CHANGE,
                                         Callback<>(this, &UIWidgetVit::OnVitChange));
}

void UIWidgetVit::OnVitChange() {
    RefreshWindow();
}

void UIWidgetVit::RefreshWindow() {
    GameDataManager& data = *GameDataManager::Instance();
    SetText(GetTrans("txtVit"), std::to_string(data.Vit()));
    SetText(GetTrans("txtAdd"), "+" + std::to_string(Config::VIT_ADD_PER_DURATION));
    if (m_progress) {
        m_progress->SetFillAmount(data.VitProgress());
    }
}

void UIWidgetVit::Update() {
    // The flag marks the search as done even when nothing was found, so a missing background is
    // not searched for again each frame.
    if (!m_txtBgLookedUp) {
        m_txtBgLookedUp = true;
        if (engine::Transform* bg = GetTrans("txtBg")) {
            m_txtBg = engine::Ref<engine::GameObject>(&bg->GetGameObject());
        }
    }
    GameDataManager& data = *GameDataManager::Instance();
    // At the maximum the background is hidden and the countdown text is left as it was; it is
    // written again once stamina drops.
    if (data.VitReachMax()) {
        if (m_txtBg) {
            m_txtBg->SetActive(false);
        }
        return;
    }
    // Switched on only when it is off, so the call is made on the change and not each frame.
    if (m_txtBg && !m_txtBg->ActiveSelf()) {
        m_txtBg->SetActive(true);
    }
    if (m_txtCountdown) {
        m_txtCountdown->SetText(data.GetVitCoundownStr());
    }
}

} // namespace upright
