#pragma once
#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "game/core/IManager.h"
#include "game/core/ManagerAttribute.h"
#include "game/core/SceneUtils.h"
#include "game/core/Singleton.h"
#include "game/core/SystemLanguage.h"

namespace upright {

// What the player keeps between runs: the record level (enciphered), game completion, stamina with its
// regeneration (5 per 6 minutes of real time while running, 1 per 6 minutes while away: closed, in the
// background or asleep), the vibration setting, and the free revives of the current level (in memory
// only). Main thread only.
// It is an engine object so that the per-frame list it registers with sees when it is gone: nothing needs
// unregistering in its destructor, which for the singleton runs at exit after that list is destroyed.
class GameDataManager : public Singleton<GameDataManager>,
                        public IManager,
                        public ManagerAttribute,
                        public engine::Object {
public:
    const std::string LEVEL_KEY = "LEVEL_KEY";
    const std::string LEVEL_POS = "LEVEL_POS";
    const std::string GAME_COMPLETE = "GAME_COMPLETE";
    const std::string VIBRATE_SETTING_KEY = "VIBRATE_SETTING_KEY";
    const std::string VIT_DATA_KEY = "VIT_DATA_KEY";

    GameDataManager() = default;
    GameDataManager(const GameDataManager&) = delete;
    GameDataManager& operator=(const GameDataManager&) = delete;

    // Catches stamina up for the time the game was away.
    void Init() override { InitCurVit(); }
    void Release() override {}

    // Stamina in [0, MAX_VIT]. Reading or writing a value below the maximum keeps regeneration running;
    // a write raises "EVENT_VIT_CHANGE".
    int Vit();
    void SetVit(int value);
    int MAX_VIT() const;
    bool VitReachMax();
    float VitProgress();
    // Time to the next regeneration step as "mm:ss".
    std::string GetVitCoundownStr() const { return FormatCountdown(m_countdown); }
    // Whole seconds as minutes and seconds, each of at least two digits: 359 is "05:59".
    static std::string FormatCountdown(float seconds);

    // The record level: the next level to play, 0-based.
    int CurRecordLevel() const;
    // The level-position key of the record level.
    int CurRecordLevelPos() const;
    // Stores a record level inside the level table; others are ignored.
    void SaveLevel(int level);
    // The last level of the level table; -1 (logged) when the table cannot be read.
    int MaxLevel() const;
    // Advances after a win; past the last level the game is complete and the record stays.
    void GoNextLevel();
    bool IsGameComplete() const;
    bool IsFinalLevel() const;
    // Back to level 0: forgets completion and the record level.
    void ClearData();

    bool Vibrate() const;
    void SetVibrate(bool on);

    int FreeReviveNum() const { return m_freeReviveNum; }
    // Negative values are ignored.
    void SetFreeReviveNum(int value);
    bool ReachMaxFreeRevive() const { return m_freeReviveNum <= 0; }

    SystemLanguage GetSystemLanguage() const;
    void SetSystemLanguage(SystemLanguage language);

    // Regeneration, exposed for tests and the stamina widget.
    float Countdown() const { return m_countdown; }
    bool IsCountingDown() const;

private:
    void InitCurVit();
    SceneUtils::UpdateAction CountdownAction() const;
    void StartCountdown();
    void StopCountdown();
    // Once a frame while counting down, on real time since start-up (it runs while the game is paused).
    void VitCountdown(float elapsed);
    // Wall-clock milliseconds minus real time since start-up: grows while the process sleeps (or the
    // clock is set forward).
    static double WallClockLead(double t);
    // Wall-clock time that passed while real time did not (the device asleep) counts as time away.
    void CountUnseenTime(double t);
    // Time away, however it passed (closed, in the background, asleep), gives what the catch-up at
    // start-up gives: one per whole period.
    void CreditTimeAway(double milliseconds);
    void RecordTimestamp() const;

    int m_freeReviveNum = 0;
    float m_countdown = 360;
    double lastVitInterval = 0;
    double lastRecordInterval = 0;
    std::optional<double> m_wallClockMark; // the wall-clock lead already counted
    double m_awayCarry = 0;                // milliseconds away not yet a whole period
    static constexpr double vitCountdowmInternal = 1;
    static constexpr double recordTimestampInternal = 10;
    // A gap between frames longer than this, in real seconds, is time away rather than play.
    static constexpr double awayFrameGap = 5;
};

} // namespace upright
