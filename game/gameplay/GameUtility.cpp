#include "game/gameplay/GameUtility.h"

#include <exception>
#include <memory>

#include "engine/core/Log.h"
#include "game/data/TableLoader.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/RandomRoom.h"

namespace upright {
namespace {

// The room-list row of a level, or nullptr when a row is missing or a table cannot be read (logged).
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

} // namespace upright
