#pragma once

namespace engine {

// Easing curves for tweens, by their usual names; OutQuad is the tweening default.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    OutBounce,
};

inline constexpr Ease DEFAULT_EASE = Ease::OutQuad;

// The eased progress for linear progress t in [0, 1]; every curve maps 0 to 0 and 1 to 1.
float ApplyEase(Ease ease, float t);

} // namespace engine
