/*
 * Maps a game state to its name; Count and values outside the enum both give "Count", as the
 * switch has no default.
 */
#include "game/flow/GameState.h"

namespace upright {

std::string_view GameStateName(GameState state) {
    switch (state) {
    case GameState::Init:
        return "Init";
    case GameState::Play:
        return "Play";
    case GameState::GameOver:
        return "GameOver";
    case GameState::Win:
        return "Win";
    case GameState::Pause:
        return "Pause";
    case GameState::Count:
        break;
    }
    return "Count";
}

} // namespace upright
