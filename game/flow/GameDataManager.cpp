#include "game/flow/GameDataManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>
#include <limits>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/PreferencesStore.h"
#include "game/core/Consts.h"
#include "game/core/CoreUtils.h"
#include "game/core/EventDispatcher.h"
#include "game/core/EventID.h"
#include "game/core/SceneUtils.h"
#include "game/data/TableLoader.h"
#include "game/flow/CryptoPrefs.h"
#include "game/gameplay/Config.h"
#include "game/gameplay/GameUtility.h"
#include "game/gameplay/Level.h"

namespace upright {
namespace {

engine::PreferencesStore& Prefs() {
    return engine::PreferencesStore::Default();
}

// The stored time stamp, or nothing when it is missing or not a number.
std::optional<std::int64_t> StoredTimestamp() {
    const std::string text = Prefs().GetString(Consts::CUR_TIMESTAMP_KEY, "");
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

double RealTime() {
    return engine::Time::RealtimeSinceStartup();
}

} // namespace

int GameDataManager::Vit() {
    const int vit =
        std::clamp(Prefs().GetInt(VIT_DATA_KEY, Config::VIT_LIMIT_START), 0, Config::VIT_LIMIT_START);
    if (vit < Config::VIT_LIMIT_START) {
        StartCountdown();
    }
    return vit;
}

void GameDataManager::SetVit(int value) {
    Prefs().SetInt(VIT_DATA_KEY, std::clamp(value, 0, Config::VIT_LIMIT_START));
    EventDispatcher::TriggerEvent(EventID::EVENT_VIT_CHANGE);
    if (value < Config::VIT_LIMIT_START) {
        StartCountdown();
    } else {
        StopCountdown();
    }
}

int GameDataManager::MAX_VIT() const {
    return Config::VIT_LIMIT_START;
}

bool GameDataManager::VitReachMax() {
    return Vit() >= Config::VIT_LIMIT_START;
}

float GameDataManager::VitProgress() {
    return static_cast<float>(Vit()) / static_cast<float>(Config::VIT_LIMIT_START);
}

std::string GameDataManager::FormatCountdown(float countdown) {
    const int s = static_cast<int>(std::floor(countdown));
    const int minutes = s / 60;
    const int seconds = s % 60;
    return (s < 600 ? "0" : "") + std::to_string(minutes) + ":" + (seconds < 10 ? "0" : "") +
           std::to_string(seconds);
}

SceneUtils::UpdateAction GameDataManager::CountdownAction() const {
    return SceneUtils::UpdateAction(const_cast<GameDataManager*>(this), &GameDataManager::VitCountdown);
}

bool GameDataManager::IsCountingDown() const {
    const auto& queue = SceneUtils::UpdateQueue();
    const auto found = std::find(queue.begin(), queue.end(), CountdownAction());
    return found != queue.end() && !found->IsTargetDestroyed();
}

void GameDataManager::StartCountdown() {
    if (IsCountingDown()) {
        return;
    }
    SceneUtils* utils = engine::Runtime::HasCurrent() ? SceneUtils::Instance() : nullptr;
    if (utils == nullptr) {
        return; // shutting down: nothing ticks any more
    }
    // An earlier manager that lived at this address left an entry that would pass for ours.
    std::erase_if(SceneUtils::UpdateQueue(), [](const auto& action) { return action.IsTargetDestroyed(); });
    lastVitInterval = RealTime();
    utils->RegisterUpdate(CountdownAction());
    // Regeneration starts now: stamp it at once, or a run that quits within the first 10 s would leave no
    // (or a stale) stamp and the time away would not count.
    RecordTimestamp();
    lastRecordInterval = lastVitInterval;
    m_wallClockMark = WallClockLead(lastVitInterval);
    m_awayCarry = 0;
}

void GameDataManager::StopCountdown() {
    if (engine::Runtime::HasCurrent()) {
        if (SceneUtils* utils = SceneUtils::Instance()) {
            utils->RemoveUpdate(CountdownAction());
        }
    }
    m_countdown = static_cast<float>(Config::VIT_ADD_DURATION);
}

void GameDataManager::VitCountdown(float) {
    const double t = RealTime();
    if (t - lastVitInterval > awayFrameGap) {
        // No frames ran (the app was in the background): that time counts as time away does between runs,
        // and the countdown waits where it stood, as it does while the device sleeps.
        const double away = t - lastVitInterval;
        lastVitInterval = t;
        CreditTimeAway(away * 1000.0);
    } else if (t >= lastVitInterval + vitCountdowmInternal) {
        m_countdown -= static_cast<float>(t - lastVitInterval);
        if (std::floor(m_countdown) < 1) {
            SetVit(Vit() + Config::VIT_ADD_PER_DURATION);
            m_countdown = static_cast<float>(Config::VIT_ADD_DURATION);
        }
        lastVitInterval = t;
    }
    if (t >= lastRecordInterval + recordTimestampInternal) {
        CountUnseenTime(t);
        RecordTimestamp();
        lastRecordInterval = t;
    }
}

double GameDataManager::WallClockLead(double t) {
    return static_cast<double>(CoreUtils::GetCurTimeStampMillisecond()) - t * 1000.0;
}

void GameDataManager::CountUnseenTime(double t) {
    if (!m_wallClockMark) {
        return;
    }
    // The wall clock gaining on real time means the process was asleep (a sleeping device stops the
    // monotonic clock); the next stamp would overwrite that time, so it counts as time away does at
    // start-up. Measured against the highest lead seen, so a clock set back and then put right gives
    // nothing, and set back alone takes nothing during play.
    const double lead = WallClockLead(t);
    if (lead > *m_wallClockMark) {
        CreditTimeAway(lead - *m_wallClockMark);
        m_wallClockMark = lead;
    }
}

void GameDataManager::CreditTimeAway(double milliseconds) {
    // One per whole period, as the catch-up at start-up gives; the part of a period left over waits for
    // the next time away.
    const double period = Config::VIT_ADD_DURATION * 1000.0;
    m_awayCarry += milliseconds;
    const double periods = std::floor(m_awayCarry / period);
    if (periods >= 1) {
        m_awayCarry -= periods * period;
        SetVit(Vit() + static_cast<int>(std::min<double>(periods, Config::VIT_LIMIT_START)));
    }
}

void GameDataManager::RecordTimestamp() const {
    // The stamp is where the current period began, so the part of it already waited survives a relaunch.
    const double waited = std::max(0.0, Config::VIT_ADD_DURATION - static_cast<double>(m_countdown));
    const auto stamp = CoreUtils::GetCurTimeStampMillisecond() - static_cast<std::int64_t>(waited * 1000.0);
    Prefs().SetString(Consts::CUR_TIMESTAMP_KEY, std::to_string(stamp));
}

void GameDataManager::InitCurVit() {
    // Read the stamp before the stamina: reading a low stamina starts regeneration, which stamps now.
    const std::optional<std::int64_t> stored = StoredTimestamp();
    const int vit = Vit();
    if (vit >= Config::VIT_LIMIT_START) {
        return;
    }
    const std::int64_t now = CoreUtils::GetCurTimeStampMillisecond();
    const std::int64_t stamp = stored.value_or(now);
    // Whole seconds away, halves to even; a clock set back gives a negative time and costs stamina. The
    // difference is taken in double: a damaged stamp near the 64-bit limits would overflow it as integers.
    const double away = static_cast<double>(now) - static_cast<double>(stamp);
    const auto elapsed = static_cast<std::int64_t>(std::nearbyint(away * 0.001));
    const std::int64_t steps =
        std::min<std::int64_t>(elapsed / Config::VIT_ADD_DURATION, Config::VIT_LIMIT_START);
    SetVit(vit + static_cast<int>(std::max<std::int64_t>(steps, -Config::VIT_LIMIT_START)));
    if (IsCountingDown()) {
        // The stamp moves by whole periods: the rest of the time away is already waited of the next one
        // (a clock set back waits nothing).
        const std::int64_t waited = std::max<std::int64_t>(0, elapsed % Config::VIT_ADD_DURATION);
        m_countdown = static_cast<float>(Config::VIT_ADD_DURATION - waited);
    }
    RecordTimestamp();
}

int GameDataManager::CurRecordLevel() const {
    return CryptoPrefs::GetInt(LEVEL_KEY, 0);
}

int GameDataManager::CurRecordLevelPos() const {
    // A value that is not an int (logged by the store) must not send the map back to position 0 while the
    // record level still says where the player is.
    constexpr int UNREADABLE = std::numeric_limits<int>::min();
    if (Prefs().HasKey(LEVEL_POS)) {
        if (const int pos = Prefs().GetInt(LEVEL_POS, UNREADABLE); pos != UNREADABLE) {
            return pos;
        }
    }
    return GameUtility::GetPosByLevel(CurRecordLevel());
}

int GameDataManager::MaxLevel() const {
    try {
        return static_cast<int>(TableLoader<int, Level>::GetTable().size()) - 1;
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("level table error: ") + error.what());
        return -1;
    }
}

void GameDataManager::SaveLevel(int level) {
    if (level < 0 || level > MaxLevel()) {
        return;
    }
    CryptoPrefs::SetInt(LEVEL_KEY, level);
    Prefs().SetInt(LEVEL_POS, GameUtility::GetPosByLevel(level));
}

void GameDataManager::GoNextLevel() {
    const int maxLevel = MaxLevel();
    if (maxLevel < 0) {
        return; // without a level table there is no last level to complete
    }
    const int next = CurRecordLevel() + 1;
    if (next > maxLevel) {
        Prefs().SetInt(GAME_COMPLETE, 1);
    } else {
        SaveLevel(next);
    }
}

bool GameDataManager::IsGameComplete() const {
    return Prefs().GetInt(GAME_COMPLETE, 0) == 1;
}

bool GameDataManager::IsFinalLevel() const {
    return CurRecordLevel() == MaxLevel();
}

void GameDataManager::ClearData() {
    Prefs().DeleteKey(GAME_COMPLETE);
    CryptoPrefs::DeleteKey(LEVEL_KEY);
}

bool GameDataManager::Vibrate() const {
    return Prefs().GetInt(VIBRATE_SETTING_KEY, 1) == 1;
}

void GameDataManager::SetVibrate(bool on) {
    Prefs().SetInt(VIBRATE_SETTING_KEY, on ? 1 : 0);
}

void GameDataManager::SetFreeReviveNum(int value) {
    if (value >= 0) {
        m_freeReviveNum = value;
    }
}

SystemLanguage GameDataManager::GetSystemLanguage() const {
    return CoreUtils::GetSystemLanguage();
}

void GameDataManager::SetSystemLanguage(SystemLanguage language) {
    CoreUtils::SetSystemLanguage(language);
}

} // namespace upright
