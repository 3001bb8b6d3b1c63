/*
 * Moves m_GameState through the stages of a level and turns ad results into rewards, windows and
 * events. A paid start goes from the stamina charge to the main window, the world build and the
 * start event, and a failed build comes back through OnLevelBuildFailed. Ad results enter at
 * OnAdCallback, which raises them on the event bus, where the handlers added in Init pick them up
 * by placement name. The paths share m_StartCharged, which decides a refund, and m_menuTimer,
 * which holds the pending menu after a win.
 */
#include "game/flow/GameManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/PreferencesStore.h"
#include "game/ads/ADManager.h"
#include "game/audio/AudioManager.h"
#include "game/core/Consts.h"
#include "game/core/EventDispatcher.h"
#include "game/core/EventID.h"
#include "game/data/TextUtility.h"
#include "game/flow/GameDataManager.h"
#include "game/gameplay/BottleControl.h"
#include "game/gameplay/Config.h"
#include "game/gameplay/LevelControl.h"
#include "game/pedestrians/AISpawner.h"
#include "game/platform/AnalyticsManager.h"
#include "game/platform/NativeBrige.h"
#include "game/platform/ReportEventName.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIUtility.h"

namespace upright {
namespace {

// Without a UIUtility the tip is dropped, so game logic can call this with no UI present.
void ShowTip(const std::string& content) {
    if (UIUtility* utility = UIUtility::Instance()) {
        utility->ShowTips(content);
    }
}

// Both video types share the loading window and the muting in OnAdCallback; results of other types
// touch neither.
bool IsVideo(const AdResult& result) {
    return result.type == AdType::VIDEO || result.type == AdType::INTERSTITIALVIDEO;
}

void SetBottleFlipLimit(int limit) {
    if (BottleControl* bottle = BottleControl::Instance()) {
        bottle->SetFlipLimit(limit);
    }
}

} // namespace

// Half an interval before the first boss level, then two and six intervals after it. The shift
// rounds down, so an interval of 5 would give 2 levels before. AfterLevelWindAd removes an entry
// once it is used.
std::set<int> GameManager::StoreViewLevels() {
    return {Config::BOSS_APPERENCE_LEVEL - (Config::BOSS_APPERENCE_INTERVAL >> 1),
            Config::BOSS_APPERENCE_LEVEL + 2 * Config::BOSS_APPERENCE_INTERVAL,
            Config::BOSS_APPERENCE_LEVEL + 6 * Config::BOSS_APPERENCE_INTERVAL};
}

void GameManager::Init() {
    m_adListener = AdCallback(this, &GameManager::OnAdCallback);
    ADManager::SetListener(m_adListener);
    EventDispatcher::AddEventListener(Config::LEVEL_WIN, AdCallback(this, &GameManager::OnLevelWinAd));
    EventDispatcher::AddEventListener(Config::GET_VIT, AdCallback(this, &GameManager::OnGetVitAd));
    EventDispatcher::AddEventListener(Config::TRIPLE_JUMP_REWARD,
                                      AdCallback(this, &GameManager::OnTripleJumpAd));
    EventDispatcher::AddEventListener(Config::BANNER, AdCallback(this, &GameManager::OnBannerAd));
    m_Inited = true;
}

// The callbacks are built anew from the same object and methods as in Init, so removal relies on
// such callbacks comparing equal. A placement added in Init needs its counterpart here.
void GameManager::Release() {
    EventDispatcher::RemoveEventListener(Config::LEVEL_WIN, AdCallback(this, &GameManager::OnLevelWinAd));
    EventDispatcher::RemoveEventListener(Config::GET_VIT, AdCallback(this, &GameManager::OnGetVitAd));
    EventDispatcher::RemoveEventListener(Config::TRIPLE_JUMP_REWARD,
                                         AdCallback(this, &GameManager::OnTripleJumpAd));
    EventDispatcher::RemoveEventListener(Config::BANNER, AdCallback(this, &GameManager::OnBannerAd));
    m_Inited = false;
}

bool GameManager::StartGame() {
    if (!ConsumeVitSuccess(Config::VIT_COST_PER_LEVEL)) {
        return false;
    }
    // Ends a limit left by a triple-jump reward. StartLevel does not do this, so a restart keeps
    // the limit it finds.
    SetBottleFlipLimit(Config::NORMAL_FLIP_LIMIT);
    BeginLevel(true);
    return true;
}

bool GameManager::ConsumeVitSuccess(int consume, std::function<void()> ok, std::function<void()> can) {
    GameDataManager& data = *GameDataManager::Instance();
    // Stamina equal to the cost is enough: with 5 left and a cost of 5 the charge succeeds and
    // leaves 0.
    if (data.Vit() < consume) {
        // The default video ends in OnGetVitAd, which starts a level when it succeeds. A caller
        // charging for something else has to pass its own ok.
        if (!ok) {
            ok = [] { GameManager::Instance()->OpenVideoAd(Config::GET_VIT); };
        }
        const std::string content =
            TextUtility::GetTextAndFormat(15, Config::VIT_ADD_PER_AD, CommonColor::None);
        if (UIUtility* utility = UIUtility::Instance()) {
            utility->ShowPrompt(content, std::move(ok), std::move(can), std::nullopt, std::nullopt, true);
        }
        return false;
    }
    data.SetVit(data.Vit() - consume);
    ShowTip(TextUtility::GetTextAndFormat(34, "-" + std::to_string(consume), CommonColor::Red));
    return true;
}

void GameManager::StartLevel() {
    BeginLevel(false);
}

void GameManager::BeginLevel(bool charged) {
    // The charge flag and the Play state must be set before SetUpWorld: a build that fails inside
    // that call runs OnLevelBuildFailed, which reads the flag for the refund and changes the state
    // that is tested afterwards.
    m_StartCharged = charged;
    m_GameState = GameState::Play;
    UIManager::Instance()->ShowWindow(WindowEnum::UIMain_Window, true, WindowLayer::Normal);
    if (LevelControl* level = LevelControl::Instance()) {
        level->SetUpWorld();
    }
    if (m_GameState != GameState::Play) {
        return; // the build failed inside the call and the menu is back
    }
    EventDispatcher::TriggerEvent(EventID::EVENT_START_LEVEL);
}

void GameManager::OnLevelBuildFailed(const std::string& error) {
    engine::Log::Error("GameManager: the level cannot be played (" + error + "), back to the menu");
    // Leaving Play is what tells BeginLevel, possibly still waiting on the build call, not to
    // raise the start event.
    m_GameState = GameState::Init;
    // Copied because the flag is cleared below, while the prompt text still depends on it.
    const bool refund = m_StartCharged;
    if (refund) {
        GameDataManager& data = *GameDataManager::Instance();
        data.SetVit(data.Vit() + Config::VIT_COST_PER_LEVEL);
        // A second failure report for the same attempt then gives nothing back.
        m_StartCharged = false;
    }
    UIManager::Instance()->CloseWindow(WindowEnum::UIMain_Window, true);
    UIManager::Instance()->ShowWindow(WindowEnum::UIMenu_Window, true, WindowLayer::Normal);
    if (UIUtility* utility = UIUtility::Instance()) {
        const std::string content =
            refund ? TextUtility::GetTextAndFormat(TEXT_LEVEL_FAILED_REFUNDED, Config::VIT_COST_PER_LEVEL)
                   : TextUtility::GetText(TEXT_LEVEL_FAILED);
        utility->ShowPrompt(content, nullptr, nullptr, std::nullopt, std::nullopt, true);
    }
}

void GameManager::GameOver() {
    if (m_GameState != GameState::Play) {
        return;
    }
    m_GameState = GameState::GameOver;
    // The paid attempt has been played, so a build failure after this point returns no stamina.
    m_StartCharged = false;
    UIManager::Instance()->ShowWindow(WindowEnum::UIFreeContinueReward_Window, false, WindowLayer::Normal);
    EventDispatcher::TriggerEvent(EventID::GAME_OVER);
}

void GameManager::Revive() {
    // Without a built level there is nothing to play on: playing on would leave a level with no bottle.
    LevelControl* level = LevelControl::Instance();
    // Tried before anything changes, so a failed revive costs nothing and leaves the state and the
    // lose window as they were.
    if (level == nullptr || !level->ReviveLevel()) {
        engine::Log::Error("GameManager: no level to revive in");
        return;
    }
    GameDataManager& data = *GameDataManager::Instance();
    // At 0 this passes -1, which SetFreeReviveNum ignores, so the count stays 0 while the revive
    // still goes ahead.
    data.SetFreeReviveNum(data.FreeReviveNum() - 1);
    m_GameState = GameState::Play;
    UIManager::Instance()->CloseWindow(WindowEnum::UILose_Window, true);
    EventDispatcher::TriggerEvent(EventID::REVIVE);
}

void GameManager::Win() {
    if (m_GameState == GameState::Win) {
        return;
    }
    m_StartCharged = false;
    SetBottleFlipLimit(Config::NORMAL_FLIP_LIMIT);
    // Set before the rewards and events below, so a listener that calls Win again returns at the
    // check above.
    m_GameState = GameState::Win;
    GameDataManager& data = *GameDataManager::Instance();
    // Free revives belong to one level; none carry over to the next.
    data.SetFreeReviveNum(0);
    data.SetVit(data.Vit() + Config::VIT_ADD_PER_WIN);
    AfterLevelWindAd();
    // Must come before GoNextLevel, because the report looks up the current record level: after
    // winning level 4 it has to find 4, not 5.
    ReportLevelComplete();
    data.GoNextLevel();
    if (AISpawner* spawner = AISpawner::Instance()) {
        spawner->CheckSpwnAI();
    }
    // Raised last, so listeners see the record already advanced and the stamina already added.
    EventDispatcher::TriggerEvent(EventID::EVENT_LEVEL_WIN);
}

// Runs from Win and again when a level_win ad ends, so its steps have to bear repeating.
void GameManager::AfterLevelWindAd() {
    EventDispatcher::TriggerEvent(EventID::EVENT_AFTER_LEVEL_WIN_AD);
    const int won = GameDataManager::Instance()->CurRecordLevel() - 1;
    // erase returns 1 just the first time a number is found, so a repeated run with the same level
    // does not ask for a review again.
    if (ShowStoreViewLevel.erase(won) > 0) {
        engine::Log::Info("GameManager: store review after level " + std::to_string(won + 1));
        NativeBrige::RequestStoreReview();
    }
    // One menu per win: a second after-win run (the level_win video) replaces the pending one.
    engine::TimerScheduler::Current().Cancel(m_menuTimer);
    // The handle is kept for the next run to cancel. With runs at 0 s and 0.4 s, the menu comes at
    // 1.0 s, counted from the later one.
    m_menuTimer = engine::TimerScheduler::Current().After(
        MENU_DELAY_AFTER_WIN, [this] { ShowMenuAfterWin(); }, this);
}

void GameManager::ShowMenuAfterWin() {
    // Display only: Win has already added this stamina.
    ShowTip(TextUtility::GetTextAndFormat(34, "+" + std::to_string(Config::VIT_ADD_PER_WIN),
                                          CommonColor::LightGreen));
    UIManager::Instance()->ShowWindow(WindowEnum::UIMenu_Window, true, WindowLayer::Normal);
}

void GameManager::ReportLevelComplete() {
    const auto& map = ReportEventName::Archive::ReportLevelMap();
    const auto found = map.find(GameDataManager::Instance()->CurRecordLevel());
    // A level without an entry in the map is not reported.
    if (found != map.end()) {
        AnalyticsManager::ReportEvent(
            AnalyticsManager::BuildData(ReportEventName::EventType::LEVEL, found->second, "NE"));
    }
}

void GameManager::PauseGame() {
    m_GameState = GameState::Pause;
    engine::Time::SetTimeScale(0);
}

// Sets Play whatever the state was, so calling it after a loss or a win would put the ended level
// back in play.
void GameManager::ResumeGame() {
    engine::Time::SetTimeScale(1);
    m_GameState = GameState::Play;
    engine::Log::Info("resume game");
}

void GameManager::OpenVideoAd(const std::string& adName) {
    // Shown before the ad is requested, so that a result arriving during the request finds the
    // window open and can close it.
    UIManager::Instance()->ShowWindow(WindowEnum::UIAdLoading_Window, false, WindowLayer::Normal);
    if (adName == Config::LEVEL_WIN) {
        ADManager::OpenAd100Percent(adName);
    } else {
        ADManager::OpenAd(adName);
    }
}

// eventID is a placement name, since OnAdCallback raises results under that name. Removing the
// listener later takes an equal callback.
void GameManager::RegisterAdCallBack(const std::string& eventID, const AdCallback& action) {
    EventDispatcher::AddEventListener(eventID, action);
}

void GameManager::UnRegisterAdCallBack(const std::string& eventID, const AdCallback& action) {
    EventDispatcher::RemoveEventListener(eventID, action);
}

void GameManager::ClearData() {
    GameDataManager::Instance()->ClearData();
}

bool GameManager::ReviveNumUseuped() const {
    return GameDataManager::Instance()->FreeReviveNum() <= 0;
}

bool GameManager::IsBossLevel() const {
    LevelControl* level = LevelControl::Instance();
    // Without a level builder or a room list the answer is false.
    const auto rooms = level ? level->CurRoomList() : nullptr;
    return rooms && rooms->levelPos == Config::BOSS_POS;
}

bool GameManager::IsBeginner() const {
    // Tests that the key exists, not its value, so SetIsBeginner(true) also ends the beginner
    // state.
    return !engine::PreferencesStore::Default().HasKey(Consts::KEY_BEGINNER_GUIDE);
}

void GameManager::SetIsBeginner(bool) {
    engine::PreferencesStore::Default().SetInt(Consts::KEY_BEGINNER_GUIDE, 1);
}

void GameManager::OnAdCallback(const AdResult& result) {
    // Results that merely report caching skip the tip, the window and the sound, but are still
    // raised below, so handlers that care must check justCache themselves.
    if (!result.justCache) {
        if (result.state == AdState::NetworkError) {
            ShowTip(TextUtility::GetText(1, CommonColor::None));
        }
        // Loading has just begun at START_LOAD, so the window stays; any other video state takes
        // it down.
        if (IsVideo(result) && result.state != AdState::START_LOAD) {
            UIManager::Instance()->CloseWindow(WindowEnum::UIAdLoading_Window, true);
        }
        if (IsVideo(result)) {
            AudioManager* audio = AudioManager::Instance();
            // Sound is off from Show to Close; other states leave it as it is.
            if (audio != nullptr && result.state == AdState::Show) {
                audio->SetGameMute(true);
            } else if (audio != nullptr && result.state == AdState::Close) {
                audio->SetGameMute(false);
            }
        }
    }
    // Raised after the window and sound are settled, because a handler may open windows or start a
    // level at once.
    EventDispatcher::TriggerEvent(result.adName, result);
}

void GameManager::OnLevelWinAd(const AdResult& result) {
    if (result.justCache) {
        return;
    }
    // Any listed ending runs the after-win steps, watched or not, so a failed ad cannot hold back
    // the menu.
    switch (result.state) {
    case AdState::Error:
    case AdState::Close:
    case AdState::Miss:
    case AdState::NoChannel:
    case AdState::NoAD:
    case AdState::NetworkError:
        AfterLevelWindAd();
        break;
    default:
        break;
    }
}

void GameManager::OnGetVitAd(const AdResult& result) {
    // NetworkError is left out because OnAdCallback has already shown its own tip.
    if (result.state == AdState::Error || result.state == AdState::NoAD) {
        ShowTip(TextUtility::GetText(2, CommonColor::None));
    } else if (result.state == AdState::Close && ADManager::IsVideoAdSuccess(result.adName)) {
        GameDataManager& data = *GameDataManager::Instance();
        data.SetVit(data.Vit() + Config::VIT_ADD_PER_AD);
        ShowTip(TextUtility::GetTextAndFormat(34, "+" + std::to_string(Config::VIT_ADD_PER_AD),
                                              CommonColor::LightGreen));
        // Charges the level from the new total: if a video gave 10 and a start cost 5, stamina 3
        // would go to 13 and then 8. If it is still short, the prompt returns.
        StartGame();
    }
}

void GameManager::OnTripleJumpAd(const AdResult& result) {
    if (result.state == AdState::Error || result.state == AdState::NoAD) {
        ShowTip(TextUtility::GetText(2, CommonColor::None));
        EventDispatcher::TriggerEvent(EventID::CANCEL_TRIPLE_JUMP_REWARD);
    } else if (result.state == AdState::Close) {
        if (ADManager::IsVideoAdSuccess(result.adName)) {
            // Set before the event so its listeners meet the new limit, which then lasts until
            // StartGame or Win resets it.
            SetBottleFlipLimit(Config::TRIPLE_JUMP);
            EventDispatcher::TriggerEvent(EventID::ON_GET_TRIPLE_JUMP_REWARD);
        } else {
            EventDispatcher::TriggerEvent(EventID::ON_GET_TRIPLE_JUMP_REWARD_FAIL);
        }
    }
}

void GameManager::OnBannerAd(const AdResult& result) {
    if (result.state == AdState::Close) {
        // Closing the reopened banner comes back here, so the cycle repeats. The timer is bound to
        // this object, although the lambda captures nothing.
        engine::TimerScheduler::Current().After(
            BANNER_REOPEN_DELAY, [] { ADManager::OpenAd(Config::BANNER); }, this);
    }
}

void GameManager::ResetForTests() {
    // Release needs the listeners added by Init, and it clears m_Inited so that a later Init
    // starts afresh.
    if (m_Inited) {
        Release();
    }
    m_GameState = GameState::Init;
    m_adListener = AdCallback();
    // Refilled because AfterLevelWindAd erases the levels it has used.
    ShowStoreViewLevel = StoreViewLevels();
    m_menuTimer = {};
    m_StartCharged = false;
}

} // namespace upright
