#pragma once
#include <utility>
#include <vector>

#include "game/data/ITableItem.h"
#include "game/data/LanguageColumns.h"

namespace upright {

// A line a pedestrian says, in every language the game ships.
class CharacterText : public ITableItem<int, CharacterText>, public LanguageColumns {
public:
    static constexpr const char* TABLE_NAME = "CharacterText";

    std::pair<int, CharacterText*> InitWithCsv2KVP(const std::vector<std::string>& csvData) override;
};

} // namespace upright
