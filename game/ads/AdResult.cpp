/*
 * Joins four fields into one line for logging or display; channel, errorCode and msg stay out.
 */
#include "game/ads/AdResult.h"

namespace upright {

std::string AdResult::ToString() const {
    return "type=" + std::string(AdTypeName(type)) + ",adName=" + adName +
           ",state=" + std::string(AdStateName(state)) + ",justCache=" + (justCache ? "True" : "False");
}

} // namespace upright
