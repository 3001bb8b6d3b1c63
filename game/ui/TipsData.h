#pragma once
#include <string>

namespace upright {

// One floating tip request.
struct TipsData {
    std::string content;
    // Seconds of the upward float; the fade takes duration + 1.
    float duration = 2;
    // Carried, not used.
    float delay = 0;
    // Animate, then go back to the pool; without it the tip stays shown.
    bool anima = true;
    int fontSize = 50;

    static TipsData Default(const std::string& tips) {
        TipsData data;
        data.content = tips;
        return data;
    }
};

} // namespace upright
