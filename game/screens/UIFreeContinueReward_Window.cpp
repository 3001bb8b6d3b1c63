/*
 * Runs the window that offers a way on after a crash: a free revive while some are left, otherwise
 * more revives for watching a video, with restart beside them and sometimes a level skip. OnAttach
 * finds and wires the controls, OnOpenWindow registers for ad results, and InitWindow uses
 * ReviveNumUseuped to choose what to show. Update runs the countdown on the offer. Videos are
 * requested through GameManager, and their outcome arrives in the callback registered for that
 * placement, which hands out the reward.
 */
#include "game/screens/UIFreeContinueReward_Window.h"

#include <cmath>
#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/ADManager.h"
#include "game/ads/AdResult.h"
#include "game/data/TextUtility.h"
#include "game/flow/GameDataManager.h"
#include "game/flow/GameManager.h"
#include "game/gameplay/Config.h"
#include "game/gameplay/GameUtility.h"
#include "game/gameplay/LevelControl.h"
#include "game/screens/ScreenControls.h"
#include "game/ui/TextExt.h"
#include "game/ui/UIUtility.h"

namespace upright {

UPRIGHT_COMPONENT(UIFreeContinueReward_Window);

namespace {
constexpr std::string_view WINDOW = "UIFreeContinueReward_Window";

bool VideoFailed(const AdResult& result) {
    return result.state == AdState::Error || result.state == AdState::NoAD;
}

bool VideoCompleted(const AdResult& result) {
    // Closing is not enough, since the player may leave a video early; ADManager must also confirm
    // that it counted. A close without success is neither failed nor completed, so the callbacks
    // do nothing with it.
    return result.state == AdState::Close && ADManager::IsVideoAdSuccess(result.adName);
}

void ShowNoVideoTip() {
    UIUtility::Instance()->ShowTips(TextUtility::GetText(UIFreeContinueReward_Window::TEXT_NO_VIDEO));
}
} // namespace

void UIFreeContinueReward_Window::OnAttach() {
    engine::Transform* countdown = GetTrans("txtCountdown");
    m_txtCountdown = engine::Ref<TextExt>(ComponentOf<TextExt>(countdown));
    m_countdownPro = engine::Ref<engine::Image>(ComponentOf<engine::Image>(GetTrans("progressCountdown")));
    m_btnContinueTran = engine::Ref<engine::Transform>(GetTrans("btnContinue"));
    m_btnRevive = engine::Ref<engine::Transform>(GetTrans("btnRevive"));
    m_btnRestart = engine::Ref<engine::Transform>(GetTrans("btnRestart"));
    m_BtnSkip = engine::Ref<engine::Transform>(GetTrans("BtnSkip"));
    m_countdownRing = engine::Ref<engine::Transform>(GetTrans("CountdownBg"));
    m_freeReviveHeart = engine::Ref<engine::Transform>(GetTrans("imgFreeRevive"));
    // This "Bg" is looked up from "Panel", not from the window's root.
    m_cardBg = engine::Ref<engine::RectTransform>(
        ComponentOf<engine::RectTransform>(GetTrans(GetTrans("Panel"), "Bg")));
    AddPress(WINDOW, "btnContinue", m_btnContinueTran.Get(),
             UIPointerListner::Handler(this, &UIFreeContinueReward_Window::OnContinuePress));
    AddPress(WINDOW, "BtnSkip", m_BtnSkip.Get(),
             UIPointerListner::Handler(this, &UIFreeContinueReward_Window::OnSkipClicked));
    AddClick(WINDOW, "btnRevive", m_btnRevive.Get(),
             engine::Delegate<void()>(this, &UIFreeContinueReward_Window::OnReviveClicked));
    AddClick(WINDOW, "btnRestart", m_btnRestart.Get(),
             engine::Delegate<void()>(this, &UIFreeContinueReward_Window::OnRestartClicked));
}

void UIFreeContinueReward_Window::OnOpenWindow() {
    UIWindow::OnOpenWindow();
    GameManager& game = *GameManager::Instance();
    // Each registration here needs its matching removal in OnCloseWindow, with the same placement
    // and method, so that a closed window gets no ad results.
    game.RegisterAdCallBack(
        Config::CONTINUE_FREE_REWARD,
        GameManager::AdCallback(this, &UIFreeContinueReward_Window::OnContinueFreeRewardAd));
    game.RegisterAdCallBack(Config::START_FREE_REWARD,
                            GameManager::AdCallback(this, &UIFreeContinueReward_Window::OnStartFreeRewardAd));
    game.RegisterAdCallBack(Config::SKIP_LEVEL,
                            GameManager::AdCallback(this, &UIFreeContinueReward_Window::OnSkipLevelAd));
    InitWindow();
}

void UIFreeContinueReward_Window::OnCloseWindow() {
    UIWindow::OnCloseWindow();
    GameManager& game = *GameManager::Instance();
    game.UnRegisterAdCallBack(
        Config::CONTINUE_FREE_REWARD,
        GameManager::AdCallback(this, &UIFreeContinueReward_Window::OnContinueFreeRewardAd));
    game.UnRegisterAdCallBack(
        Config::START_FREE_REWARD,
        GameManager::AdCallback(this, &UIFreeContinueReward_Window::OnStartFreeRewardAd));
    game.UnRegisterAdCallBack(Config::SKIP_LEVEL,
                              GameManager::AdCallback(this, &UIFreeContinueReward_Window::OnSkipLevelAd));
}

bool UIFreeContinueReward_Window::ReviveBtnEnabled() const {
    return !GameManager::Instance()->ReviveNumUseuped();
}

bool UIFreeContinueReward_Window::ContinueBtnEnabled() const {
    // The exact opposite of ReviveBtnEnabled, so InitWindow shows either revive or continue, not
    // both.
    return GameManager::Instance()->ReviveNumUseuped();
}

bool UIFreeContinueReward_Window::SkipBtnEnabled() const {
    // Skip needs a high enough recorded level, no free revives left and enough progress in the
    // current attempt, with a separate threshold for boss levels. Progress equal to the threshold
    // is enough; without a LevelControl there is no skip.
    if (GameDataManager::Instance()->CurRecordLevel() < Config::HIDE_SKIP_BTN_LEVEL ||
        !GameManager::Instance()->ReviveNumUseuped()) {
        return false;
    }
    const float threshold = GameManager::Instance()->IsBossLevel() ? Config::BOSS_LEVEL_SKIP_THRESHOLD
                                                                   : Config::NORMAL_LEVEL_SKIP_THRESHOLD;
    LevelControl* level = LevelControl::Instance();
    return level != nullptr && level->CurrentProgress() >= threshold;
}

void UIFreeContinueReward_Window::InitWindow() {
    const bool continueEnabled = ContinueBtnEnabled();
    const bool skipEnabled = SkipBtnEnabled();
    SetActive(m_btnRestart.Get(), true);
    SetActive(m_BtnSkip.Get(), skipEnabled);
    // The card is sized from the same skipEnabled value that shows the button, so the two agree.
    FitCard(skipEnabled);
    SetActive(m_btnContinueTran.Get(), continueEnabled);
    const bool reviveEnabled = ReviveBtnEnabled();
    SetActive(m_btnRevive.Get(), reviveEnabled);
    SetActive(m_freeReviveHeart.Get(), reviveEnabled);
    if (continueEnabled) {
        // The revive the video buys uses one of its grants at once: the offer names what is left after
        // it, which is what the next crash shows.
        SetText(GetTrans("txtContent"),
                TextUtility::GetTextAndFormat(TEXT_CONTINUE_OFFER, GameUtility::AddedReviveAtContinue() - 1));
    } else {
        SetCountdownFill(0);
        SetCountdownText("");
        SetText(GetTrans("txtContent"),
                TextUtility::GetTextAndFormat(TEXT_FREE_REVIVES_LEFT,
                                              GameDataManager::Instance()->FreeReviveNum()));
    }
    // Skip also requires that the free revives are used up, so the countdown starts in the same
    // cases as the continue offer.
    if (continueEnabled || skipEnabled) {
        ContinueCountdown();
    } else {
        m_countdown = 0;
        SetActive(m_countdownRing.Get(), false);
    }
}

void UIFreeContinueReward_Window::ContinueCountdown() {
    m_countdown = Config::REVIVE_COUNTDOWN;
    SetCountdownText(WholeSecondsLeft(m_countdown));
    m_runCountdown = true;
    SetActive(m_countdownRing.Get(), true);
}

// Only clears the countdown and its display; the buttons stay as they are, so the caller decides
// what remains on offer.
void UIFreeContinueReward_Window::StopContinueCountDown() {
    m_runCountdown = false;
    SetCountdownFill(0);
    SetCountdownText("");
    SetActive(m_countdownRing.Get(), false);
}

void UIFreeContinueReward_Window::Update() {
    if (!m_runCountdown) {
        return;
    }
    // Tested before the subtraction below, so expiry is handled one frame after zero is crossed.
    // With 0.01 s left and a 0.016 s frame the value becomes -0.006, the text still reads "1", and
    // the next Update ends the offer.
    if (m_countdown <= 0) {
        // The continue offer is gone; restart and, when enabled, skip remain, and the text says so.
        const bool skipEnabled = SkipBtnEnabled();
        SetActive(m_BtnSkip.Get(), skipEnabled);
        SetActive(m_btnContinueTran.Get(), !ContinueBtnEnabled());
        SetText(GetTrans("txtContent"), TextUtility::GetText(skipEnabled ? TEXT_TIME_UP_SKIP : TEXT_TIME_UP));
        StopContinueCountDown();
        return;
    }
    // Uses the value from before the subtraction, so the ring starts full at 1 and is not given a
    // negative fill.
    SetCountdownFill(m_countdown / Config::REVIVE_COUNTDOWN);
    m_countdown -= engine::Time::DeltaTime();
    SetCountdownText(WholeSecondsLeft(m_countdown));
}

void UIFreeContinueReward_Window::OnContinuePress(engine::GameObject*) {
    // Stopped first so the offer can't expire behind the video. A failed video does not restart
    // it, so the button then stays without a time limit.
    StopContinueCountDown();
    GameManager::Instance()->OpenVideoAd(Config::CONTINUE_FREE_REWARD);
}

void UIFreeContinueReward_Window::OnContinueFreeRewardAd(const AdResult& result) {
    if (VideoFailed(result)) {
        ShowNoVideoTip();
    } else if (VideoCompleted(result)) {
        Close();
        GameDataManager& data = *GameDataManager::Instance();
        // Added before Revive, which takes one from this count: with 0 left and a grant of 3, the
        // count is 3 when Revive runs.
        data.SetFreeReviveNum(data.FreeReviveNum() + GameUtility::AddedReviveAtContinue());
        GameManager::Instance()->Revive();
    }
}

void UIFreeContinueReward_Window::OnReviveClicked() {
    Close();
    GameManager::Instance()->Revive();
}

void UIFreeContinueReward_Window::OnRestartClicked() {
    // Leftover revives are dropped before the offer is made, whatever the player answers. With 2
    // left and a start grant of 3, a watched video gives 3, not 5.
    GameDataManager::Instance()->SetFreeReviveNum(0);
    if (!GameUtility::ShouldTipStartFreeAwardAd()) {
        RestartLevel();
        return;
    }
    // The first handler plays the video and the second restarts without it. The prompt may outlive
    // this window, so the second holds a Ref and checks it; the first uses only the GameManager
    // singleton.
    UIUtility::Instance()->ShowPrompt(
        TextUtility::GetTextAndFormat(TEXT_RESTART_OFFER, GameUtility::AddedReviveAtStart()),
        [] { GameManager::Instance()->OpenVideoAd(Config::START_FREE_REWARD); },
        [ref = engine::Ref<UIFreeContinueReward_Window>(this)] {
            if (ref) {
                ref->RestartLevel();
            }
        });
}

void UIFreeContinueReward_Window::RestartLevel() {
    // The window closes only when StartGame succeeds; otherwise it stays open and the player can
    // choose again.
    if (GameManager::Instance()->StartGame()) {
        Close();
    }
}

void UIFreeContinueReward_Window::OnStartFreeRewardAd(const AdResult& result) {
    if (VideoFailed(result)) {
        ShowNoVideoTip();
    } else if (VideoCompleted(result)) {
        GameDataManager& data = *GameDataManager::Instance();
        data.SetFreeReviveNum(data.FreeReviveNum() + GameUtility::AddedReviveAtStart());
        // The revives are added first, so the level starts with them in the count.
        GameManager::Instance()->StartLevel();
    }
}

void UIFreeContinueReward_Window::OnSkipClicked(engine::GameObject*) {
    StopContinueCountDown();
    // The final level has no level to skip to, so the player gets a message instead of a video.
    // The countdown has stopped in both cases.
    if (!GameDataManager::Instance()->IsFinalLevel()) {
        GameManager::Instance()->OpenVideoAd(Config::SKIP_LEVEL);
        return;
    }
    UIUtility::Instance()->ShowPrompt(TextUtility::GetText(TEXT_FINAL_LEVEL));
}

void UIFreeContinueReward_Window::OnSkipLevelAd(const AdResult& result) {
    // A result flagged justCache must neither show the failure tip nor win the level, so it is
    // dropped before either check.
    if (result.justCache) {
        return;
    }
    if (VideoFailed(result)) {
        ShowNoVideoTip();
    } else if (VideoCompleted(result)) {
        // A skipped level goes through the same Win call as a finished one and grants no revives.
        GameManager::Instance()->Win();
    }
}

void UIFreeContinueReward_Window::FitCard(bool skipShown) {
    const auto* restart = ComponentOf<engine::RectTransform>(m_btnRestart.Get());
    const auto* skip = ComponentOf<engine::RectTransform>(m_BtnSkip.Get());
    if (!m_cardBg || restart == nullptr || skip == nullptr) {
        return;
    }
    // Without skip, the card's bottom offset becomes the distance between the two buttons, closing
    // the gap skip would leave. With restart at y -200 and skip at -320 the trim is 120. The
    // offset is set outright, not added to, so repeated opens don't shrink the card further; 0 is
    // its full size.
    const float trim = skipShown ? 0.0f : restart->AnchoredPosition().y - skip->AnchoredPosition().y;
    m_cardBg->SetOffsetMin({m_cardBg->OffsetMin().x, trim});
}

void UIFreeContinueReward_Window::SetCountdownText(const std::string& text) {
    // The countdown text and ring image are optional: a template without them still counts down,
    // only unseen.
    if (m_txtCountdown) {
        m_txtCountdown->SetText(text);
    }
}

void UIFreeContinueReward_Window::SetCountdownFill(float fill) {
    if (m_countdownPro) {
        m_countdownPro->SetFillAmount(fill);
    }
}

} // namespace upright
