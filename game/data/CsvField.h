#pragma once
#include <string_view>

namespace upright {

// Reads of single numbers kept as text: table cells, and the values of the enciphered preferences. A text
// that does not hold a number (empty, text, out of range, not finite) gives 0, as both expect; surrounding
// spaces and a leading sign are accepted.
int CsvInt(std::string_view field);
float CsvFloat(std::string_view field);

} // namespace upright
