/*
 * Turns a text cell into a number, with 0 for whatever does not parse in full.
 */
#include "game/data/CsvField.h"

#include <charconv>
#include <cmath>

namespace upright {
namespace {

std::string_view Trim(std::string_view text) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && isSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isSpace(text.back())) {
        text.remove_suffix(1);
    }
    // std::from_chars accepts a leading minus but no plus, so the plus is removed here.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    return text;
}

template <typename T> T ParseWhole(std::string_view field) {
    const std::string_view text = Trim(field);
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must reach the end of the trimmed text: "12" gives 12, but "12abc", or "1.5" read
    // as int, gives 0.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return T{};
    }
    return value;
}

} // namespace

int CsvInt(std::string_view field) {
    return ParseWhole<int>(field);
}

float CsvFloat(std::string_view field) {
    const float value = ParseWhole<float>(field);
    // from_chars also reads "inf" and "nan" successfully, so these are turned into 0 here.
    return std::isfinite(value) ? value : 0.0f;
}

} // namespace upright
