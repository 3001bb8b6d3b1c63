/*
 * Looks up a state's text in a table ordered by the enum's numbers.
 */
#include "game/ads/AdState.h"

#include <array>

namespace upright {

std::string_view AdStateName(AdState state) {
    static constexpr std::array<std::string_view, 16> NAMES = {
        "Ready", "Success", "Error", "Complete", "Close",      "Click",        "Miss",         "NoChannel",
        "NoAD",  "Show",    "Skip",  "EXPOSE",   "START_LOAD", "Miss_Channel", "NetworkError", "Unknow"};
    // A negative number wraps to a huge index, so one check covers both ends.
    const auto index = static_cast<std::size_t>(state);
    return index < NAMES.size() ? NAMES[index] : "Unknow";
}

} // namespace upright
