#pragma once
#include <string>
#include <string_view>

#include "game/data/CsvReader.h"

namespace upright {

// Where table files come from: "Table/<name>.csv" in the streaming-assets folder.
class TableSource {
public:
    // The streaming-assets folder + "/Table/".
    static std::string TablePath();
    // Reads and parses one table file. A file that cannot be read is logged ("Load csv :<name> fail
    // <why>"); it and malformed CSV throw TableError.
    static CsvReader::Result Load(std::string_view tableName);
};

} // namespace upright
