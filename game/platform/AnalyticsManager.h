#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "game/platform/INativeInterface.h"
#include "game/platform/ReportData.h"

namespace upright {

// Builds analytics events and hands them to the native host, one JSON text each.
class AnalyticsManager {
public:
    static constexpr const char* REPORT_TYPE_USER = "user_action";
    static constexpr const char* REPORT_TYPE_AD = "ad_action";

    static INativeInterface& NativeInterface();

    static void ReportEvent(const ReportData& data);
    static void ReportEvent(const std::string& data);
    static void ReportEvent(const char* data) { ReportEvent(std::string(data)); }
    static void ReportEvent(const nlohmann::ordered_json& data);
    // Sends BuildData(eventType, eventName, "").
    static void ReportEvent(int eventType, const std::string& eventName);
    // {"eventType":eventType,"eventName":eventName,"exclude":exclude}, in that order.
    static nlohmann::ordered_json BuildData(int eventType, const std::string& eventName,
                                            const std::string& exclude);
};

} // namespace upright
