#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace upright {

// The id and the language columns that every text table shares: txt is simplified Chinese, traditional is
// traditional Chinese; the other columns are kept for later translations.
struct LanguageColumns {
    static constexpr std::size_t FIELD_COUNT = 7;

    int id = 0;
    std::string txt;
    std::string traditional;
    std::string english;
    std::string vietnamese;
    std::string thai;
    std::string japanese;

    // Reads one record; a short record throws a TableError that names the table.
    void ReadColumns(const std::vector<std::string>& csvData, std::string_view tableName);
};

} // namespace upright
