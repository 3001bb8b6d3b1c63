#pragma once
#include <string>

namespace upright {

// One typed entry of a ReportData event.
struct ReportEventData {
    std::string key;
    std::string type = "string";
    std::string value;
    int index = 0;
};

} // namespace upright
