/*
 * Turns one row of the room-list table into a record: the cells are converted in column order, and
 * the record is handed back keyed by its id.
 */
#include "game/gameplay/RandomRoom.h"

#include "game/data/CsvField.h"
#include "game/data/TableError.h"

namespace upright {
namespace {

std::vector<std::string> SplitRooms(const std::string& cell) {
    std::vector<std::string> names;
    if (cell.empty()) {
        return names;
    }
    std::size_t start = 0;
    while (true) {
        const std::size_t end = cell.find(';', start);
        // For the last name end is npos, and substr clamps the oversized count to the rest of the
        // cell. "A;B" gives A and B, while "A;" gives A and an empty name.
        names.push_back(cell.substr(start, end - start));
        if (end == std::string::npos) {
            return names;
        }
        start = end + 1;
    }
}

} // namespace

// The returned pointer is this record itself, not a copy. Cells past the fourth are ignored.
std::pair<int, RandomRoom*> RandomRoom::InitWithCsv2KVP(const std::vector<std::string>& csvData) {
    if (csvData.size() < FIELD_COUNT) {
        throw TableError("a RandomRoom record needs 4 fields, this one has " +
                         std::to_string(csvData.size()));
    }
    id = CsvInt(csvData[0]);
    roomList = SplitRooms(csvData[1]);
    levelPos = CsvInt(csvData[2]);
    roomLength = CsvFloat(csvData[3]);
    return {id, this};
}

} // namespace upright
