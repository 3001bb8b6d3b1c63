#pragma once
#include <string_view>

#include "engine/core/Object.h"
#include "game/ui/UIWindow.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
} // namespace engine

namespace upright {

class TextExt;
struct AdResult;

// The lose screen, opened on game over over the level screen: a free revive while the level's free
// revives last; otherwise a revive for a video within a 6 s countdown; a restart (with a video offer of
// free revives when the level is long); and late in a level from level 5 on, a skip for a video.
class UIFreeContinueReward_Window : public UIWindow {
public:
    // Offer texts: a continue video, free revives left, a restart video; tip when no video; final-level
    // prompt on skip.
    static constexpr int TEXT_CONTINUE_OFFER = 26;
    static constexpr int TEXT_FREE_REVIVES_LEFT = 30;
    static constexpr int TEXT_RESTART_OFFER = 29;
    static constexpr int TEXT_NO_VIDEO = 2;
    static constexpr int TEXT_FINAL_LEVEL = 4;
    // After the countdown has taken the continue offer away: restart only, or restart and skip.
    static constexpr int TEXT_TIME_UP = 203;
    static constexpr int TEXT_TIME_UP_SKIP = 204;

    UIFreeContinueReward_Window() { SetWantsFrameHooks(true); }

    std::string_view TypeName() const override { return "UIFreeContinueReward_Window"; }

    void OnAttach() override;
    void OnOpenWindow() override;
    void OnCloseWindow() override;

    void InitWindow();
    void ContinueCountdown();
    void StopContinueCountDown();
    void RestartLevel();

    void OnContinuePress(engine::GameObject* obj);
    void OnReviveClicked();
    void OnRestartClicked();
    void OnSkipClicked(engine::GameObject* obj);
    void OnContinueFreeRewardAd(const AdResult& result);
    void OnStartFreeRewardAd(const AdResult& result);
    void OnSkipLevelAd(const AdResult& result);

    bool ReviveBtnEnabled() const;
    bool ContinueBtnEnabled() const;
    bool SkipBtnEnabled() const;

    float Countdown() const { return m_countdown; }
    bool CountdownRunning() const { return m_runCountdown; }

protected:
    void Update() override;

private:
    void SetCountdownText(const std::string& text);
    void SetCountdownFill(float fill);
    void FitCard(bool skipShown);

    engine::Ref<TextExt> m_txtCountdown;
    engine::Ref<engine::Image> m_countdownPro;
    engine::Ref<engine::Transform> m_btnContinueTran;
    engine::Ref<engine::Transform> m_btnRevive;
    engine::Ref<engine::Transform> m_btnRestart;
    engine::Ref<engine::Transform> m_BtnSkip;
    // The ring shows only while a countdown runs; the heart stands in its place beside a free revive.
    engine::Ref<engine::Transform> m_countdownRing;
    engine::Ref<engine::Transform> m_freeReviveHeart;
    // The card's picture: trimmed at the bottom when no skip is offered under the restart button.
    engine::Ref<engine::RectTransform> m_cardBg;
    float m_countdown = 0;
    bool m_runCountdown = false;
};

} // namespace upright
