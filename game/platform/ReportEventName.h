#pragma once
#include <map>
#include <string>

namespace upright {

// Names of the analytics events.
struct ReportEventName {
    struct EventType {
        static constexpr int LEVEL = 1;
    };
    struct Archive {
        // Milestone level → event name sent when that level is won.
        static const std::map<int, std::string>& ReportLevelMap();
    };
};

} // namespace upright
