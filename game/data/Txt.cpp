#include "game/data/Txt.h"

#include "game/data/CsvField.h"
#include "game/data/TableError.h"

namespace upright {

std::pair<int, Txt*> Txt::InitWithCsv2KVP(const std::vector<std::string>& csvData) {
    if (csvData.size() < FIELD_COUNT) {
        throw TableError("a Txt record needs 7 fields, this one has " + std::to_string(csvData.size()));
    }
    id = CsvInt(csvData[0]);
    txt = csvData[1];
    traditional = csvData[2];
    english = csvData[3];
    vietnamese = csvData[4];
    thai = csvData[5];
    japanese = csvData[6];
    return {id, this};
}

} // namespace upright
