#pragma once

#include <string_view>

namespace upright {

// The life of a level, as the bottle, the builder, the props and the screens consult it.
enum class GameState {
    Init = 0,
    Play = 1,
    GameOver = 2,
    Win = 3,
    Pause = 4,
    Count = 5, // a count, never a state
};

// The state's name as written here ("GameOver"), for logs and tools.
std::string_view GameStateName(GameState state);

} // namespace upright
