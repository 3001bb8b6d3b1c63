#pragma once
#include <string>
#include <utility>
#include <vector>

#include "game/data/ITableItem.h"

namespace upright {

// One row of the level table: which room list a level number plays.
class Level : public ITableItem<int, Level> {
public:
    static constexpr const char* TABLE_NAME = "Level";
    static constexpr std::size_t FIELD_COUNT = 2;

    int level = 0; // 0 is the first level
    int room = 0;  // id of the RandomRoom row with the level's rooms

    std::pair<int, Level*> InitWithCsv2KVP(const std::vector<std::string>& csvData) override;
};

} // namespace upright
