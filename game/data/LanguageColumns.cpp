/*
 * Copies a record's fields into the shared text columns by position, after checking the record's
 * length.
 */
#include "game/data/LanguageColumns.h"

#include "game/data/CsvField.h"
#include "game/data/TableError.h"

namespace upright {

void LanguageColumns::ReadColumns(const std::vector<std::string>& csvData, std::string_view tableName) {
    // Checked before any assignment, so a short record leaves the row unchanged; fields beyond the
    // seventh are ignored.
    if (csvData.size() < FIELD_COUNT) {
        throw TableError("a " + std::string(tableName) + " record needs 7 fields, this one has " +
                         std::to_string(csvData.size()));
    }
    id = CsvInt(csvData[0]);
    txt = csvData[1];
    traditional = csvData[2];
    english = csvData[3];
    vietnamese = csvData[4];
    thai = csvData[5];
    japanese = csvData[6];
}

} // namespace upright
