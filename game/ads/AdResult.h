#pragma once
#include <cstdint>
#include <string>

#include "game/ads/AdState.h"
#include "game/ads/AdType.h"

namespace upright {

// One ad result as the game sees it, raised on the event bus under its placement name.
struct AdResult {
    AdType type = AdType::VIDEO;
    std::string adName;
    std::string channel;
    AdState state = AdState::Success;
    // The result belongs to a preload request.
    bool justCache = false;
    std::int32_t errorCode = 0;
    std::string msg;

    AdResult() = default;
    // A result of the placement with the defaults above.
    explicit AdResult(std::string name) : adName(std::move(name)) {}

    // "type=VIDEO,adName=get_vit,state=NoAD,justCache=False".
    std::string ToString() const;
};

} // namespace upright
