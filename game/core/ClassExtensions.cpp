/*
 * Strict text-to-value parsing behind the JSON accessors: the text of a member is trimmed, must
 * match as a whole, and otherwise raises an exception that names the member.
 */
#include "game/core/ClassExtensions.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <stdexcept>

#include "engine/core/Log.h"

namespace upright {
namespace {

// The result is a view into the caller's text, so that text must outlive it; text of spaces alone
// becomes empty.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.remove_suffix(1);
    }
    return text;
}

} // namespace

int ClassExtensions::ParseInt(const std::string& text, const std::string& key) {
    std::string_view digits = Trim(text);
    // std::from_chars takes a minus but no plus, so " +42 " is cut down to "42" first.
    if (!digits.empty() && digits.front() == '+') {
        digits.remove_prefix(1);
    }
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The end check rejects "12.5", where parsing stops at the dot; the error code rejects
    // 3000000000, which does not fit an int.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
        throw std::invalid_argument("member \"" + key + "\" is not an integer: \"" + text + "\"");
    }
    return value;
}

bool ClassExtensions::ParseBool(const std::string& text, const std::string& key) {
    std::string lower(Trim(text));
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "true") {
        return true;
    }
    if (lower == "false") {
        return false;
    }
    throw std::invalid_argument("member \"" + key + "\" is not a boolean: \"" + text + "\"");
}

void ClassExtensions::LogParseError(const char* text) {
    engine::Log::Error(std::string("parse json error: ") + text);
}

} // namespace upright
