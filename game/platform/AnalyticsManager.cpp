/*
 * Funnels the ReportEvent overloads into the one that takes text on the selected native interface.
 * Event type and name first pass through BuildData, then through the JSON overload.
 */
#include "game/platform/AnalyticsManager.h"

#include "game/platform/NativeBrige.h"

namespace upright {

INativeInterface& AnalyticsManager::NativeInterface() {
    return NativeBrige::NativeInterface();
}

void AnalyticsManager::ReportEvent(const ReportData& data) {
    NativeInterface().ReportEvent(data.ToJsonString());
}

void AnalyticsManager::ReportEvent(const std::string& data) {
    NativeInterface().ReportEvent(data);
}

// An indent of -1 keeps the text on one line, and the false leaves non-ASCII characters unescaped.
void AnalyticsManager::ReportEvent(const nlohmann::ordered_json& data) {
    // Bytes that are not UTF-8 are sent as U+FFFD instead of throwing out of the report.
    NativeInterface().ReportEvent(data.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void AnalyticsManager::ReportEvent(int eventType, const std::string& eventName) {
    ReportEvent(BuildData(eventType, eventName, ""));
}

nlohmann::ordered_json AnalyticsManager::BuildData(int eventType, const std::string& eventName,
                                                   const std::string& exclude) {
    // ordered_json keeps insertion order; plain json would sort the keys and put eventName before
    // eventType.
    nlohmann::ordered_json json;
    json["eventType"] = eventType;
    json["eventName"] = eventName;
    json["exclude"] = exclude;
    return json;
}

} // namespace upright
