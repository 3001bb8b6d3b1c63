#pragma once
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace upright {

// Member access on JSON objects through each value's text form (a string as it is, a number's digits,
// a boolean as "True"/"False"). Errors reach the caller: a value that is not an object is logged as
// "parse json error: ..." first; a missing member or a text that does not parse is thrown without a log.
class ClassExtensions {
public:
    template <typename Json> static int GetInt(const Json& jsonData, const std::string& key) {
        return ParseInt(GetString(jsonData, key), key);
    }
    template <typename Json> static std::string GetString(const Json& jsonData, const std::string& key) {
        return TextOf(Member(jsonData, key));
    }
    template <typename Json>
    static std::string OptString(const Json& jsonData, const std::string& key,
                                 const std::string& defaultVal) {
        return Has(jsonData, key) ? GetString(jsonData, key) : defaultVal;
    }
    template <typename Json> static int OptInt(const Json& jsonData, const std::string& key, int defaultVal) {
        return Has(jsonData, key) ? GetInt(jsonData, key) : defaultVal;
    }
    template <typename Json>
    static bool OptBool(const Json& jsonData, const std::string& key, bool defaultVal) {
        return Has(jsonData, key) ? ParseBool(GetString(jsonData, key), key) : defaultVal;
    }
    template <typename E> static int IntValue(E e) {
        static_assert(std::is_enum_v<E>);
        return static_cast<int>(e);
    }
    // Appends the text and a line break.
    static std::string& AppendStrByLine(std::string& sb, std::string_view append) {
        sb.append(append);
        sb.push_back('\n');
        return sb;
    }

    // The text form of a JSON value.
    template <typename Json> static std::string TextOf(const Json& value) {
        if (value.is_string()) {
            return value.template get<std::string>();
        }
        if (value.is_boolean()) {
            return value.template get<bool>() ? "True" : "False";
        }
        if (value.is_null()) {
            return "";
        }
        return value.dump();
    }

    // Decimal integer, surrounding spaces and a sign allowed; std::invalid_argument otherwise.
    static int ParseInt(const std::string& text, const std::string& key);
    // "true"/"false" in any letter case; std::invalid_argument otherwise.
    static bool ParseBool(const std::string& text, const std::string& key);

private:
    template <typename Json> static bool Has(const Json& jsonData, const std::string& key) {
        return jsonData.is_object() && jsonData.contains(key);
    }
    template <typename Json> static const Json& Member(const Json& jsonData, const std::string& key) {
        try {
            return jsonData.at(key);
        } catch (const nlohmann::json::type_error& error) {
            LogParseError(error.what());
            throw;
        }
    }
    static void LogParseError(const char* text);
};

} // namespace upright
