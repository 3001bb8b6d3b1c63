#pragma once
#include <utility>
#include <vector>

#include "game/data/ITableItem.h"
#include "game/data/LanguageColumns.h"

namespace upright {

// One text of the game in every language it ships.
class Txt : public ITableItem<int, Txt>, public LanguageColumns {
public:
    static constexpr const char* TABLE_NAME = "Txt";

    std::pair<int, Txt*> InitWithCsv2KVP(const std::vector<std::string>& csvData) override;
};

} // namespace upright
