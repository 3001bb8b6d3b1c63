#pragma once
#include <string>
#include <utility>
#include <vector>

#include "game/data/ITableItem.h"

namespace upright {

// One text of the game in every language it ships: txt is simplified Chinese, traditional is
// traditional Chinese; the other columns are kept for later translations.
class Txt : public ITableItem<int, Txt> {
public:
    static constexpr const char* TABLE_NAME = "Txt";
    static constexpr std::size_t FIELD_COUNT = 7;

    int id = 0;
    std::string txt;
    std::string traditional;
    std::string english;
    std::string vietnamese;
    std::string thai;
    std::string japanese;

    std::pair<int, Txt*> InitWithCsv2KVP(const std::vector<std::string>& csvData) override;
};

} // namespace upright
