#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace upright {

// Reads the CSV text of our tables: comma-separated fields, double-quoted fields that may hold commas,
// doubled quotes and line breaks, an optional UTF-8 byte-order mark, and blank lines that count as
// nothing. Fields are kept exactly as written (no trimming); records may differ in length.
class CsvReader {
public:
    using Record = std::vector<std::string>;

    // The records of a text, or the first problem found in it.
    struct Result {
        std::vector<Record> records;
        std::vector<int> lines; // the line each record starts on, counted from 1
        std::string error;
        bool Ok() const { return error.empty(); }
    };

    // Parses the whole text. Malformed input (an unterminated quoted field, text after a closing quote,
    // a quote inside an unquoted field) gives an error naming the line, and no records.
    static Result Read(std::string_view text);
};

} // namespace upright
