#pragma once
#include <string_view>

namespace upright {

// The kind of an ad; the member names are the "type" texts of the strategy and of result messages.
enum class AdType {
    VIDEO = 0,
    BANNER = 1,
    INTERSTITIAL = 2,
    SPLASH = 3,
    INTERSTITIALVIDEO = 4,
    INTERSTITIALPOPUP = 5,
    UNKNOW = 6,
};

// The member name ("VIDEO").
std::string_view AdTypeName(AdType type);

} // namespace upright
