#pragma once
#include <functional>
#include <set>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/TimerScheduler.h"
#include "game/ads/AdResult.h"
#include "game/core/EventController.h"
#include "game/core/IManager.h"
#include "game/core/ManagerAttribute.h"
#include "game/core/Singleton.h"
#include "game/flow/GameState.h"

namespace upright {

// The life of a level: charges stamina for an attempt, starts the level (HUD, build, start event), ends it
// as lost or won, revives, pauses and resumes, and turns ad results into game effects. Every ad result
// comes here first and is raised on the event bus under its placement name. Main thread only.
// It is an engine object so that timers and listeners bound to it see when it is gone.
class GameManager : public Singleton<GameManager>,
                    public IManager,
                    public ManagerAttribute,
                    public engine::Object {
public:
    using AdCallback = Callback<const AdResult&>;
    // Seconds between a win and the menu.
    static constexpr float MENU_DELAY_AFTER_WIN = 0.6f;
    // Seconds before a closed banner comes back.
    static constexpr float BANNER_REOPEN_DELAY = 3.0f;
    // The prompt over the menu when a level cannot be built: with the stamina given back, or (a restart,
    // not paid for) without.
    static constexpr int TEXT_LEVEL_FAILED_REFUNDED = 200;
    static constexpr int TEXT_LEVEL_FAILED = 201;

    GameManager() = default;
    GameManager(const GameManager&) = delete;
    GameManager& operator=(const GameManager&) = delete;

    // Hands the ad listener to the ad manager and listens to the four placements handled here.
    void Init() override;
    void Release() override;

    // Charges stamina and starts the level; false when stamina is short (a prompt offers the video).
    bool StartGame();
    // Takes consume stamina; when short, shows the prompt with ok (default: the "get_vit" video) and
    // cancel, and answers false.
    bool ConsumeVitSuccess(int consume, std::function<void()> ok = nullptr,
                           std::function<void()> can = nullptr);
    // Starts the record level without charging: state Play, the HUD, the build, "EVENT_START_LEVEL".
    void StartLevel();
    void RestartCurLevel() { StartLevel(); }
    void NextLevel() { StartLevel(); }
    // Ends a level in play as lost: the continue screen and "GAME_OVER". Outside Play nothing happens.
    void GameOver();
    // Ends the level as won: rewards, after-win steps, the record advanced, "EVENT_LEVEL_WIN". A level
    // already won is not won again (a second finish entry counts nothing); a lost level may still be won
    // by skipping it.
    void Win();
    // Takes a free revive (never below 0), rebuilds the room and plays on; with no built level it only
    // logs (nothing to play on).
    void Revive();
    // State Pause, game time stopped.
    void PauseGame();
    // Game time running, state Play.
    void ResumeGame();
    // Shows the ad-loading window and opens the placement.
    void OpenVideoAd(const std::string& adName);
    void RegisterAdCallBack(const std::string& eventID, const AdCallback& action);
    void UnRegisterAdCallBack(const std::string& eventID, const AdCallback& action);
    // Back to level 0.
    void ClearData();

    // No free revive left.
    bool ReviveNumUseuped() const;
    // The current room list stands at the boss position.
    bool IsBossLevel() const;
    // The first-play guide has not been done.
    bool IsBeginner() const;
    // Marks the guide done (whatever the value).
    void SetIsBeginner(bool value);

    GameState GameStatus() const { return m_GameState; }

    GameState m_GameState = GameState::Init;

    // The level could not be built: back to the menu, with the stamina of a charged start returned and a
    // prompt that says so, so the player is never left in a level without a bottle or without a word.
    void OnLevelBuildFailed(const std::string& error);

    // Every ad result, before it is raised under its placement name.
    void OnAdCallback(const AdResult& result);

    // Forgets state, timers and the used store-review levels (tests).
    void ResetForTests();

private:
    // StartLevel; charged tells whether the attempt was paid for.
    void BeginLevel(bool charged);
    void AfterLevelWindAd();
    void ShowMenuAfterWin();
    void ReportLevelComplete();
    void OnLevelWinAd(const AdResult& result);
    void OnGetVitAd(const AdResult& result);
    void OnTripleJumpAd(const AdResult& result);
    void OnBannerAd(const AdResult& result);
    static std::set<int> StoreViewLevels();

    AdCallback m_adListener;
    std::set<int> ShowStoreViewLevel = StoreViewLevels();
    engine::TimerHandle m_menuTimer;
    bool m_Inited = false;
    // The attempt being played was paid for with stamina (returned if its level cannot be built).
    bool m_StartCharged = false;
};

} // namespace upright
