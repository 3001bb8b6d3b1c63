#include "game/gameplay/GameUtility.h"

#include <exception>
#include <memory>
#include <optional>

#include "engine/core/Random.h"

#include "engine/core/Log.h"
#include "game/core/CoreUtils.h"
#include "game/core/SystemLanguage.h"
#include "game/data/CharacterText.h"
#include "game/data/TableLoader.h"
#include "game/data/TextUtility.h"
#include "game/flow/GameDataManager.h"
#include "game/flow/GameManager.h"
#include "game/gameplay/Config.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/LevelControl.h"
#include "game/gameplay/RandomRoom.h"
#include "game/platform/NativeBrige.h"

namespace upright {
namespace {

// The room-list row of a level, or nullptr when a row is missing or a table cannot be read (logged).
// Rows of the character line table, counted on first use.
std::optional<int> s_CharacterTextCount;

std::shared_ptr<const RandomRoom> RoomListOf(int level) {
    try {
        const auto row = TableLoader<int, Level>::GetItem(level);
        return row ? TableLoader<int, RandomRoom>::GetItem(row->room) : nullptr;
    } catch (const std::exception& error) {
        engine::Log::Exception(error);
        return nullptr;
    }
}

} // namespace

int GameUtility::GetPosByLevel(int level) {
    const auto rooms = RoomListOf(level);
    return rooms ? rooms->levelPos : 0;
}

float GameUtility::GetRoomLength(int level) {
    const auto rooms = RoomListOf(level);
    return rooms ? rooms->roomLength : 0.0f;
}

int GameUtility::AddedReviveAtStart() {
    return GameManager::Instance()->IsBossLevel() ? Config::BOSS_START_FREE_RAWARD_REVIVE
                                                  : Config::NORMAL_START_FREE_RAWARD_REVIVE;
}

int GameUtility::AddedReviveAtContinue() {
    return GameManager::Instance()->IsBossLevel() ? Config::BOSS_CONTINUE_FREE_RAWARD_REVIVE
                                                  : Config::NORMAL_CONTINUE_FREE_RAWARD_REVIVE;
}

bool GameUtility::ShouldTipStartFreeAwardAd() {
    // Both tests look at the level about to start (the record level): the level builder's room list is
    // still the one played last when the menu offers the next level.
    const int level = GameDataManager::Instance()->CurRecordLevel();
    return GetRoomLength(level) >= Config::PROMPT_FREE_AWARD_LENGTH ||
           GetPosByLevel(level) == Config::BOSS_POS;
}

bool GameUtility::IsOversea() {
    std::string appId;
    try {
        appId = CoreUtils::AppID();
    } catch (const std::exception& error) {
        engine::Log::Exception(error);
    }
    for (std::string_view id : OVERSEA_APP_IDS) {
        if (appId == id) {
            return true;
        }
    }
    return NativeBrige::SelectedNativeManager() == NativeManagerKind::iOS &&
           CoreUtils::GetSystemLanguage() != SystemLanguage::ChineseSimplified;
}

std::string GameUtility::GetCharacterRandomText() {
    try {
        if (!s_CharacterTextCount) {
            s_CharacterTextCount = static_cast<int>(TableLoader<int, CharacterText>::GetTable().size());
        }
        const int id = engine::Random::Range(1, *s_CharacterTextCount);
        const auto row = TableLoader<int, CharacterText>::GetItem(id);
        return row ? TextUtility::LocalizeText(*row) : std::string();
    } catch (const std::exception& error) {
        engine::Log::Exception(error);
        return {};
    }
}

void GameUtility::ResetCharacterTextForTests() {
    s_CharacterTextCount.reset();
    TableLoader<int, CharacterText>::SetDataDirty(true);
}

} // namespace upright
