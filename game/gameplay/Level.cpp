/*
 * Fills a Level from one CSV record, level number first and room list id second, and returns it
 * keyed by level; extra fields are ignored.
 */
#include "game/gameplay/Level.h"

#include "game/data/CsvField.h"
#include "game/data/TableError.h"

namespace upright {

std::pair<int, Level*> Level::InitWithCsv2KVP(const std::vector<std::string>& csvData) {
    if (csvData.size() < FIELD_COUNT) {
        throw TableError("a Level record needs 2 fields, this one has " + std::to_string(csvData.size()));
    }
    level = CsvInt(csvData[0]);
    room = CsvInt(csvData[1]);
    return {level, this};
}

} // namespace upright
