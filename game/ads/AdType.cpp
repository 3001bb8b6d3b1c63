/*
 * Gives the text of an ad kind through a switch over the enum's members.
 */
#include "game/ads/AdType.h"

namespace upright {

std::string_view AdTypeName(AdType type) {
    switch (type) {
    case AdType::VIDEO:
        return "VIDEO";
    case AdType::BANNER:
        return "BANNER";
    case AdType::INTERSTITIAL:
        return "INTERSTITIAL";
    case AdType::SPLASH:
        return "SPLASH";
    case AdType::INTERSTITIALVIDEO:
        return "INTERSTITIALVIDEO";
    case AdType::INTERSTITIALPOPUP:
        return "INTERSTITIALPOPUP";
    case AdType::UNKNOW:
        return "UNKNOW";
    }
    // Reached by a number outside the enum, such as 9 cast to AdType.
    return "UNKNOW";
}

} // namespace upright
