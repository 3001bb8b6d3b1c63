/*
 * Builds an analytics event entry by entry and turns it into JSON text. AddData picks the type
 * name and the text form of a value at compile time from its C++ type, so an unsupported type
 * fails to build instead of being sent wrongly. Entries keep the order in which they were added,
 * and calls can be chained because AddData returns the event itself.
 */
#pragma once
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include <fmt/format.h>

#include "game/platform/ReportEventData.h"

namespace upright {

namespace detail {
// The short type names the analytics service knows entries by.
template <typename T> constexpr const char* ReportTypeName() {
    if constexpr (std::is_same_v<T, bool>) {
        return "Boolean";
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
        return "Int32";
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
        return "Int64";
    } else if constexpr (std::is_same_v<T, float>) {
        return "Single";
    } else if constexpr (std::is_same_v<T, double>) {
        return "Double";
    } else {
        // The condition depends on T, so it fires only for a type that gets this far. Unsigned
        // integers and std::string_view are refused, as neither converts implicitly to
        // std::string.
        static_assert(std::is_convertible_v<T, std::string>, "report entries are texts, numbers or booleans");
        return "String";
    }
}
} // namespace detail

// An analytics event with typed key/value entries, sent as {"eventID":..., "data":[{"key","type","value",
// "index"}...]}.
class ReportData {
public:
    explicit ReportData(std::string eventID) : eventID(std::move(eventID)) {}

    // Appends an entry; its index is the number of entries added before it.
    template <typename T> ReportData& AddData(const std::string& key, const T& value) {
        using Value = std::decay_t<T>;
        ReportEventData entry;
        entry.key = key;
        // A literal such as "abc" deduces T as char[4], which decays to char* and not const char*,
        // so both pointer types are tested. The pointer must not be null.
        if constexpr (std::is_same_v<Value, const char*> || std::is_same_v<Value, char*>) {
            entry.type = detail::ReportTypeName<std::string>();
            entry.value = value;
        } else {
            entry.type = detail::ReportTypeName<Value>();
            entry.value = TextOf(value);
        }
        // Counts from 0: the first entry gets 0, the second 1.
        entry.index = keyIndex++;
        data.push_back(std::move(entry));
        return *this;
    }

    std::string ToJsonString() const;

    std::string eventID;
    std::vector<ReportEventData> data;
    int keyIndex = 0;

private:
    template <typename T> static std::string TextOf(const T& value) {
        // bool is an arithmetic type too, so it has to be tested first; fmt would write "true"
        // instead of "True".
        if constexpr (std::is_same_v<T, bool>) {
            return value ? "True" : "False";
        } else if constexpr (std::is_arithmetic_v<T>) {
            return fmt::format("{}", value);
        } else {
            return std::string(value);
        }
    }
};

} // namespace upright
