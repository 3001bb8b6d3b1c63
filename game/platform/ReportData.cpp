#include "game/platform/ReportData.h"

#include <nlohmann/json.hpp>

namespace upright {

std::string ReportData::ToJsonString() const {
    nlohmann::ordered_json entries = nlohmann::ordered_json::array();
    for (const ReportEventData& entry : data) {
        entries.push_back(
            {{"key", entry.key}, {"type", entry.type}, {"value", entry.value}, {"index", entry.index}});
    }
    nlohmann::ordered_json json;
    json["eventID"] = eventID;
    json["data"] = std::move(entries);
    // Entry values may be any text: bytes that are not UTF-8 are sent as U+FFFD instead of throwing.
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace upright
