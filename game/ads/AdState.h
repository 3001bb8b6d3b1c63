#pragma once
#include <string_view>

namespace upright {

// The state an ad result carries; the host sends the number as "code".
enum class AdState {
    Ready = 0,
    Success = 1,
    Error = 2,
    Complete = 3,
    Close = 4,
    Click = 5,
    Miss = 6,
    NoChannel = 7,
    NoAD = 8,
    Show = 9,
    Skip = 10,
    EXPOSE = 11,
    START_LOAD = 12,
    Miss_Channel = 13,
    NetworkError = 14,
    Unknow = 15,
};

// The member name ("NoAD").
std::string_view AdStateName(AdState state);

} // namespace upright
