#pragma once
#include <string>
#include <utility>
#include <vector>

#include "game/data/ITableItem.h"

namespace upright {

// A line a pedestrian says, in every language the game ships: txt is simplified Chinese, traditional is
// traditional Chinese; the other columns are kept for later translations.
class CharacterText : public ITableItem<int, CharacterText> {
public:
    static constexpr const char* TABLE_NAME = "CharacterText";
    static constexpr std::size_t FIELD_COUNT = 7;

    int id = 0;
    std::string txt;
    std::string traditional;
    std::string english;
    std::string vietnamese;
    std::string thai;
    std::string japanese;

    std::pair<int, CharacterText*> InitWithCsv2KVP(const std::vector<std::string>& csvData) override;
};

} // namespace upright
