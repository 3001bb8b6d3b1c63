/*
 * Fills the row from one CSV record and keys it by id.
 */
#include "game/data/CharacterText.h"

namespace upright {

std::pair<int, CharacterText*> CharacterText::InitWithCsv2KVP(const std::vector<std::string>& csvData) {
    ReadColumns(csvData, TABLE_NAME);
    return {id, this};
}

} // namespace upright
