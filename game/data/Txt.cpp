/*
 * Fills a text row from one CSV record, keyed by id.
 */
#include "game/data/Txt.h"

namespace upright {

std::pair<int, Txt*> Txt::InitWithCsv2KVP(const std::vector<std::string>& csvData) {
    ReadColumns(csvData, TABLE_NAME);
    return {id, this};
}

} // namespace upright
