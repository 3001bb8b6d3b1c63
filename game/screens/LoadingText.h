#pragma once
#include "engine/anim/Tween.h"

namespace engine {
class Text;
}

namespace upright {

// Seconds one reveal of a loading text takes.
inline constexpr float LOADING_REVEAL_DURATION = 5.0f;

// Reveals the localised text letter by letter over LOADING_REVEAL_DURATION, again and again from empty,
// on unscaled time when asked (so it moves while the game is paused). The text starts empty.
engine::Tween RevealLoadingText(engine::Text& text, int textId, bool unscaledTime);

} // namespace upright
