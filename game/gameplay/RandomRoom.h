#pragma once
#include <string>
#include <utility>
#include <vector>

#include "game/data/ITableItem.h"

namespace upright {

// One row of the room-list table: the room templates of a level in chain order and where it stands.
class RandomRoom : public ITableItem<int, RandomRoom> {
public:
    static constexpr const char* TABLE_NAME = "RandomRoom";
    static constexpr std::size_t FIELD_COUNT = 4;

    int id = 0;
    std::vector<std::string> roomList; // template names under "Prefab/Room/"; empty for an empty cell
    int levelPos = 0;                  // key into Config::LevelPosConfig; Config::BOSS_POS marks a boss level
    float roomLength = 0;              // nominal length of the level

    std::pair<int, RandomRoom*> InitWithCsv2KVP(const std::vector<std::string>& csvData) override;
};

} // namespace upright
