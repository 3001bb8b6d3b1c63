#pragma once
#include <string_view>

namespace upright {

// Reads of single table cells. A cell that does not hold a number (empty, text, out of range) gives 0,
// as our tables expect; surrounding spaces and a leading sign are accepted.
int CsvInt(std::string_view field);
float CsvFloat(std::string_view field);

} // namespace upright
